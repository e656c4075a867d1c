#pragma once
// ComponentType: what the engine knows of a component class — its name as scene files
// write it, how to make one, its settings (fields), named-message handlers and sequences.
//
// A component class declares itself with OVERTAKE_COMPONENT(Class) in its body and
// registers in its .cpp with OVERTAKE_REGISTER_COMPONENT(Class), next to its Reflect:
//
//   void TrafficPooling::Reflect(engine::TypeBuilder<TrafficPooling>& t) {
//       t.Field("distance", &TrafficPooling::distance);
//       t.Message("Initializing", &TrafficPooling::Initializing);
//   }
//
// Field reflection (engine/data/Reflect.h) serves scene loading, cloning and the debug dump.

#include "engine/scene/Sequence.h"
#include "engine/scene/Value.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class LoadContext;
class CloneContext;

/// One reflected setting of a component or struct; Owner is the erased owner type.
template <typename Owner>
struct FieldInfoT {
    std::string name;
    std::function<void(Owner* owner, const nlohmann::json& value, LoadContext& ctx)> read;
    std::function<void(const Owner* owner, nlohmann::json& out)> write;
    std::function<void(const Owner* src, Owner* dst, CloneContext& ctx)> copy;
};
using FieldInfo = FieldInfoT<Component>;
using StructFieldInfo = FieldInfoT<void>;

struct MessageHandler {
    std::function<void(Component&, const Value&)> call;
    bool takesArgument = false;
};

struct SequenceStarter {
    std::function<Sequence(Component&, const Value&)> make;
    bool takesArgument = false;
};

/// The per-frame callbacks, as bits of ComponentType::phases.
enum ComponentPhase : unsigned {
    kFixedUpdatePhase = 1u << 0,
    kUpdatePhase = 1u << 1,
    kLateUpdatePhase = 1u << 2,
    kOnGUIPhase = 1u << 3,
    kAllPhases = 0xFu,
};

class ComponentType {
public:
    std::string name;
    /// The per-frame callbacks the class overrides (ComponentPhase bits): each phase of the
    /// frame loop calls only the components that have something to do in it.
    unsigned phases = kAllPhases;
    /// Lower runs first in every callback phase (and in creation during a scene load).
    int executionOrder = 0;
    /// Null for abstract types (they only lend their fields to derived types).
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, MessageHandler> messages;
    std::unordered_map<std::string, SequenceStarter> sequences;
    /// Types this one derives from (for Is()); filled by Inherit.
    std::vector<const ComponentType*> bases;

    const FieldInfo* FindField(const std::string& field) const;
    const MessageHandler* FindMessage(const std::string& message) const;
    const SequenceStarter* FindSequence(const std::string& sequence) const;
    bool Is(const ComponentType& other) const;
};

/// All registered component types, by name.
class TypeRegistry {
public:
    static TypeRegistry& Get();
    void Add(const ComponentType* type);
    const ComponentType* Find(const std::string& name) const;
    std::vector<const ComponentType*> All() const;

private:
    std::unordered_map<std::string, const ComponentType*> types_;
};

template <typename T>
class TypeBuilder;

template <typename T>
ComponentType* BuildComponentType(const char* name);

}  // namespace engine

/// In the body of a component class: declares its type and its reflection hook.
#define OVERTAKE_COMPONENT(T)                                                         \
public:                                                                               \
    static const ::engine::ComponentType& StaticType();                               \
    const ::engine::ComponentType& Type() const override { return T::StaticType(); }  \
    static void Reflect(::engine::TypeBuilder<T>& t);                                 \
                                                                                      \
private:

/// In the component's .cpp (after including engine/data/Reflect.h): registers the type.
#define OVERTAKE_REGISTER_COMPONENT(T)                                                           \
    const ::engine::ComponentType& T::StaticType() {                                             \
        static ::engine::ComponentType* type = ::engine::BuildComponentType<T>(#T);              \
        return *type;                                                                            \
    }                                                                                            \
    namespace {                                                                                  \
    [[maybe_unused]] const bool overtake_registered_##T = (T::StaticType(), true);               \
    }
