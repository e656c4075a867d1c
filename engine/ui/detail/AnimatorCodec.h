#pragma once
// Scene-data reading of the Animator's "controller" field (private to engine/ui).

#include "engine/data/Reflect.h"
#include "engine/ui/AnimatorController.h"

namespace engine {

template <>
struct FieldCodec<AnimatorController> {
    static void Read(const Json& j, AnimatorController& c, LoadContext& ctx);
    static void Write(const AnimatorController& c, Json& out);
};

}  // namespace engine
