/*
 * Lets a component switch itself on and off, run sequences and timed calls, and receive messages
 * by name. Sequences and timed calls are passed to the World of the owning object, which keeps
 * them, while names are looked up in the component's type. Outside a world the timed calls and
 * stops do nothing, and the queries return false.
 */
#include "engine/scene/Component.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine {

// The flag changes even when there is no world or the object is inactive; just the notification of
// the world is skipped then.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    World* w = owner_ ? owner_->world() : nullptr;
    if (!w || destroyed_) return;
    if (on && owner_->activeInHierarchy()) {
        if (!awoken_) {
            // Set before the call, so that toggling the component from inside Awake cannot run
            // Awake a second time.
            awoken_ = true;
            Awake();
        }
        w->EnableComponent(*this);
    } else if (!on) {
        w->DisableComponent(*this);
    }
}

void Component::StartSequence(const std::string& name, Sequence sequence) {
    World* w = owner_ ? owner_->world() : nullptr;
    if (!w) {
        Log::Error("StartSequence ", name, ": ", owner_ ? owner_->Path() : std::string("?"), " is not in a running scene");
        return;
    }
    if (!owner_->activeInHierarchy()) {
        Log::Warning("StartSequence ", name, ": ", owner_->Path(), " is inactive; the sequence does not start");
        return;
    }
    w->StartSequence(*this, name, std::move(sequence));
}

// True means that the name was found and the start requested; the overload called below can still
// refuse, for instance on an inactive object.
bool Component::StartSequence(const std::string& name, const Value& argument) {
    const SequenceStarter* starter = Type().FindSequence(name);
    if (!starter) {
        Log::Error("StartSequence: ", Type().name, " has no sequence named ", name, " (on ", owner_->Path(), ")");
        return false;
    }
    StartSequence(name, starter->make(*this, argument));
    return true;
}

// The name goes by pointer because null stands for all sequences, as StopAllSequences uses it.
void Component::StopSequence(const std::string& name) {
    if (World* w = owner_->world()) w->StopSequences(*this, &name);
}

void Component::StopAllSequences() {
    if (World* w = owner_->world()) w->StopSequences(*this, nullptr);
}

bool Component::IsSequenceRunning(const std::string& name) const {
    World* w = owner_->world();
    return w && w->IsSequenceRunning(*this, name);
}

// The -1 takes the place of the period that InvokeRepeating passes, marking a call without
// repetition.
void Component::Invoke(const std::string& method, float delay) {
    if (World* w = owner_->world()) w->AddInvoke(*this, method, delay, -1.0f);
}

void Component::InvokeRepeating(const std::string& method, float delay, float period) {
    if (World* w = owner_->world()) w->AddInvoke(*this, method, delay, period);
}

void Component::CancelInvoke() {
    if (World* w = owner_->world()) w->CancelInvokes(*this, nullptr);
}

void Component::CancelInvoke(const std::string& method) {
    if (World* w = owner_->world()) w->CancelInvokes(*this, &method);
}

bool Component::IsInvoking(const std::string& method) const {
    World* w = owner_->world();
    return w && w->IsInvoking(*this, method);
}

void Component::SendMessage(const std::string& message, const Value& argument, Require require) const {
    engine::SendMessage(*owner_, message, argument, require);
}

// An inactive target receives nothing, so with Require::Receiver it is reported like one without a
// handler. Within a component a message handler wins over a sequence of the same name.
void SendMessage(SceneObject& target, const std::string& message, const Value& argument, Require require) {
    bool received = false;
    if (target.activeInHierarchy()) {
        // Copy the list: a handler may add components to the object.
        std::vector<Component*> receivers;
        for (auto& c : target.components()) receivers.push_back(c.get());
        for (Component* c : receivers) {
            // A handler that ran earlier in this loop may have destroyed this component.
            if (!c->IsAlive()) continue;
            const ComponentType& type = c->Type();
            if (const MessageHandler* h = type.FindMessage(message)) {
                received = true;
                h->call(*c, argument);
            } else if (type.FindSequence(message)) {
                received = true;
                c->StartSequence(message, argument);
            }
        }
    }
    if (!received && require == Require::Receiver)
        Log::Error("SendMessage ", message, " has no receiver! (on ", target.Path(), ")");
}

std::string Value::Describe() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The types are compared exactly, without conversion. Text is quoted, so the string
            // "1" differs from the number 1, and a float prints six decimals: 1.5 becomes
            // 1.500000.
            if constexpr (std::is_same_v<V, std::monostate>) return "none";
            else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<V, int> || std::is_same_v<V, float>) return std::to_string(v);
            else if constexpr (std::is_same_v<V, std::string>) return "\"" + v + "\"";
            else if constexpr (std::is_same_v<V, Vector3>) return Log::Join(v);
            else if constexpr (std::is_same_v<V, SceneObject*>) return v ? v->Path() : "null object";
            else return v ? v->sceneObject().Path() + " (" + v->Type().name + ")" : "null component";
        },
        v_);
}

}  // namespace engine
