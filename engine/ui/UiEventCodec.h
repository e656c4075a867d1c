#pragma once
// Scene-data reading of UiEvent fields (include in a .cpp that reflects such a field).

#include "engine/data/Reflect.h"
#include "engine/ui/UiEvent.h"

namespace engine {

template <>
struct FieldCodec<UiBinding> {
    static void Read(const Json& j, UiBinding& b, LoadContext& ctx);
    static void Write(const UiBinding& b, Json& out);
    static void Copy(const UiBinding& src, UiBinding& dst, CloneContext& ctx);
};

template <>
struct FieldCodec<UiEvent> {
    static void Read(const Json& j, UiEvent& e, LoadContext& ctx) { ReadField(j, e.bindings, ctx); }
    static void Write(const UiEvent& e, Json& out) { WriteField(e.bindings, out); }
    static void Copy(const UiEvent& src, UiEvent& dst, CloneContext& ctx) {
        CopyField(src.bindings, dst.bindings, ctx);  // listeners belong to the original
    }
};

}  // namespace engine
