/*
 * Runs the calls bound to a UI event and converts bindings to and from scene JSON. Reading checks
 * the method and argument at once but defers object paths until the file's objects exist; Invoke
 * then looks up the target and component anew at each event. Messages come before sequences both
 * when the argument is checked and when the call is made, and the two orders must agree.
 */
#include "engine/ui/UiEvent.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiEventCodec.h"

#include <nlohmann/json.hpp>

#include <set>

namespace engine {

namespace {
constexpr const char* kObjectPseudoType = "SceneObject";

std::string Describe(const UiBinding& b) { return b.component + "." + b.method; }

/// The argument-taking flag of a method of a type; false (and *found false) when unknown.
bool TakesArgument(const ComponentType& type, const std::string& method, bool* found) {
    *found = true;
    if (const MessageHandler* m = type.FindMessage(method)) return m->takesArgument;
    if (const SequenceStarter* s = type.FindSequence(method)) return s->takesArgument;
    *found = false;
    return false;
}

std::string KnownMethods(const ComponentType& type) {
    // The set merges messages and sequences into one sorted list and shows a shared name once.
    std::set<std::string> names;
    for (auto& [n, m] : type.messages) names.insert(n);
    for (auto& [n, s] : type.sequences) names.insert(n);
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}
}  // namespace

void UiBinding::Invoke() const {
    SceneObject* o = target.Get();
    if (!o) {
        Log::Warning("UI event ", Describe(*this), ": the target object no longer exists");
        return;
    }
    // If the object of an object argument is gone, the call still goes ahead with a null object.
    Value arg = objectArgument ? Value(objectValue.Get()) : argument;
    if (component == kObjectPseudoType) {
        // An argument that does not yield a bool counts as false, so the target is deactivated.
        if (method == "SetActive") o->SetActive(arg.As<bool>().value_or(false));
        return;
    }
    const ComponentType* type = TypeRegistry::Get().Find(component);
    Component* c = type ? o->GetComponent(*type) : nullptr;
    if (!c) {
        Log::Error("UI event ", Describe(*this), ": ", o->Path(), " has no ", component, " component");
        return;
    }
    if (const MessageHandler* m = c->Type().FindMessage(method)) m->call(*c, arg);
    else if (c->Type().FindSequence(method)) c->StartSequence(method, arg);
}

void UiEvent::Invoke() const {
    std::vector<UiBinding> calls = bindings;  // a callback may change this event
    for (const UiBinding& b : calls) b.Invoke();
    // Copied only after the bindings have run, so a listener added by a binding is called in this
    // same Invoke; one added by a listener waits for the next.
    std::vector<std::function<void()>> listeners = listeners_;
    for (auto& l : listeners) l();
}

// [SECTION] scene data

void FieldCodec<UiBinding>::Read(const Json& j, UiBinding& b, LoadContext& ctx) {
    // Clearing first keeps a reused binding from retaining an old argument or object. The steps
    // below rely on Fail not returning: they use the strings and *type without further checks.
    b = {};
    if (!j.is_object())
        ctx.Fail("expected a binding {\"target\", \"component\", \"method\"[, \"argument\"]}, got " + j.dump());
    // "comment" is accepted and ignored, so a binding may carry a note.
    static const std::set<std::string> keys{"target", "component", "method", "argument", "comment"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!keys.count(it.key())) ctx.Fail("unknown key \"" + it.key() + "\" in a binding");
    for (const char* key : {"target", "component", "method"})
        if (!j.contains(key) || !j[key].is_string()) ctx.Fail(std::string("a binding needs \"") + key + "\" (a string)");
    b.component = j["component"].get<std::string>();
    b.method = j["method"].get<std::string>();

    // The argument, if any.
    if (j.contains("argument")) {
        LoadContext::FieldScope scope(ctx, "argument");
        const Json& a = j["argument"];
        // Set before the kind is known, so null counts as an argument too and satisfies a method
        // that takes one.
        b.hasArgument = true;
        // Integers are tested before numbers in general because is_number is true for both: 3 is
        // stored as an int, 3.0 as a float.
        if (a.is_boolean()) b.argument = a.get<bool>();
        else if (a.is_number_integer()) b.argument = a.get<int>();
        else if (a.is_number()) b.argument = a.get<float>();
        else if (a.is_string()) b.argument = a.get<std::string>();
        else if (a.is_null()) b.objectArgument = true;
        else if (a.is_object() && a.size() == 1 && a.contains("object") && a["object"].is_string()) {
            b.objectArgument = true;
            // The deferred call keeps the address of b, so the binding must not move until
            // references are resolved. The same holds for the target below.
            UiBinding* target = &b;
            ctx.DeferReference(a["object"].get<std::string>(), [target](SceneObject& o, LoadContext&) { target->objectValue = &o; });
        } else {
            ctx.Fail("expected true/false, a number, a string, {\"object\": path} or null, got " + a.dump());
        }
    }

    // The method must exist on the type and agree on the argument.
    const ComponentType* type = nullptr;
    {
        LoadContext::FieldScope scope(ctx, "method");
        bool takes = false;
        // type stays null for the pseudo component, which makes the deferred target check skip the
        // component lookup.
        if (b.component == kObjectPseudoType) {
            if (b.method != "SetActive") ctx.Fail("\"SceneObject\" offers only \"SetActive\", not \"" + b.method + "\"");
            takes = true;
        } else {
            type = TypeRegistry::Get().Find(b.component);
            if (!type) ctx.Fail("unknown component type \"" + b.component + "\"");
            bool found = false;
            takes = TakesArgument(*type, b.method, &found);
            if (!found)
                ctx.Fail("component type " + b.component + " has no message \"" + b.method + "\" (it has: " +
                         KnownMethods(*type) + ")");
        }
        if (takes && !b.hasArgument) ctx.Fail(Describe(b) + " takes an argument; the binding gives none");
        if (!takes && b.hasArgument) ctx.Fail(Describe(b) + " takes no argument; the binding gives one");
    }

    // The target, once every object of the file exists.
    LoadContext::FieldScope scope(ctx, "target");
    UiBinding* binding = &b;
    ctx.DeferReference(j["target"].get<std::string>(), [binding, type](SceneObject& o, LoadContext& c) {
        if (type && !o.GetComponent(*type))
            c.Fail("object " + o.Path() + " has no " + type->name + " component for " + Describe(*binding));
        binding->target = &o;
    });
}

void FieldCodec<UiBinding>::Write(const UiBinding& b, Json& out) {
    out = Json::object();
    out["target"] = b.target ? Json(b.target->Path()) : Json(nullptr);
    out["component"] = b.component;
    out["method"] = b.method;
    if (b.hasArgument) {
        if (b.objectArgument) {
            out["argument"] = b.objectValue ? Json{{"object", b.objectValue->Path()}} : Json(nullptr);
        } else {
            // Only the four literal kinds that Read stores are written; a Value holding another
            // kind leaves "argument" out.
            std::visit([&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                              std::is_same_v<V, std::string>)
                    out["argument"] = v;
            }, b.argument.storage());
        }
    }
}

void FieldCodec<UiBinding>::Copy(const UiBinding& src, UiBinding& dst, CloneContext& ctx) {
    dst = src;
    // After the plain copy both references still point at the source's objects; Remap replaces
    // them through the clone context.
    dst.target = ctx.Remap(src.target.Get());
    dst.objectValue = ctx.Remap(src.objectValue.Get());
}

}  // namespace engine
