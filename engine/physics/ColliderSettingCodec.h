#pragma once
// The field codec of ColliderSetting<T> (scene data, cloning, dumps): the value's own codec,
// written back through the setting so that a load or a clone counts as a write. Included by
// the collider .cpp files that list their fields.

#include "engine/data/Reflect.h"
#include "engine/physics/ColliderSetting.h"

namespace engine {

template <typename T>
struct FieldCodec<ColliderSetting<T>> {
    static void Read(const Json& j, ColliderSetting<T>& s, LoadContext& ctx) {
        T value = s.get();
        ReadField(j, value, ctx);
        s = value;
    }
    static void Write(const ColliderSetting<T>& s, Json& out) { WriteField(s.get(), out); }
    static void Copy(const ColliderSetting<T>& src, ColliderSetting<T>& dst, CloneContext& ctx) {
        T value{};
        CopyField(src.get(), value, ctx);
        dst = value;
    }
};

}  // namespace engine
