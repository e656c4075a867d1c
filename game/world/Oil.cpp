#include "game/world/Oil.h"

#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/SkidMarks.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/setup/MessageNames.h"
#include "game/setup/Tags.h"
#include "game/setup/WheelMarks.h"
#include "game/world/HighwayListener.h"

#include <algorithm>

using namespace engine;

namespace {

/// One wheel under skids: the sideways stiffness it had before the first of them, and how
/// many skids hold it low now. Shared by every slick, so chained skids restore that first grip.
struct HeldWheel {
    Ref<WheelCollider> wheel;
    float stiffnessBefore = 1.0f;
    int skids = 0;
};
std::vector<HeldWheel>& HeldWheels() {
    static std::vector<HeldWheel> held;
    return held;
}

HeldWheel* FindHeld(const WheelCollider* wheel) {
    auto& held = HeldWheels();
    // Entries of wheels that are gone (a scene change in the middle of a skid) are dropped here.
    held.erase(std::remove_if(held.begin(), held.end(), [](const HeldWheel& h) { return !h.wheel; }), held.end());
    for (HeldWheel& h : held)
        if (h.wheel.Get() == wheel) return &h;
    return nullptr;
}

void SetOilMarks(WheelCollider& wheel, bool on) {
    if (WheelMarks* marks = wheel.GetComponent<WheelMarks>()) marks->oilMarks = on;
}

}  // namespace

void Oil::OnTriggerEnter(Collider& other) {
    if (other.sceneObject().layer() == LayerMask::NameToLayer(LayerName::Vehicle)) StartSequence(MessageName::Slip);
}

Sequence Oil::Slip() {
    SceneObject* car = sceneObject().world()->FindWithTag(Tag::Player);
    if (!car) co_return;

    // 1. The car's wheels, found again for every skid.
    wheelColliders.clear();
    for (WheelCollider* wheel : car->GetComponentsInChildren<WheelCollider>()) wheelColliders.emplace_back(wheel);
    defaultSlips.assign(wheelColliders.size(), 0.0f);
    frictionCurves.assign(wheelColliders.size(), WheelFrictionCurve{});

    // 2. The yank about the car's own up axis (mass does not matter): 100000 rad/s² for one
    // physics step, which the body's spin cap (maxAngularVelocity) cuts down at once. It is
    // given as that capped spin: the physics layer applies the cap only after it has solved
    // the step's contacts, and a car touching anything while spinning at 2000 rad/s for one
    // solve is flung away at hundreds of metres per second.
    if (RigidBody* body = car->GetComponent<RigidBody>()) {
        Vector3 spin = body->angularVelocity() + car->transform().up() * (SpinAcceleration * Time::fixedDeltaTime());
        if (spin.Magnitude() > body->maxAngularVelocity) spin = spin.Normalized() * body->maxAngularVelocity;
        body->SetAngularVelocity(spin);
    }

    // 3. Low sideways grip and oil marks on every wheel.
    const std::vector<Ref<WheelCollider>> wheels = wheelColliders;  // this skid's own wheels
    bool skidStarts = false;  // a wheel that was not skidding is now
    for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider& wheel = *wheels[i];
        HeldWheel* held = FindHeld(&wheel);
        if (!held) {
            skidStarts = true;
            HeldWheels().push_back({Ref<WheelCollider>(&wheel), wheel.sidewaysFriction.stiffness, 0});
            held = &HeldWheels().back();
        }
        held->skids += 1;
        defaultSlips[i] = held->stiffnessBefore;
        frictionCurves[i] = wheel.sidewaysFriction;
        WheelFrictionCurve curve = wheel.sidewaysFriction;
        curve.stiffness = targetSlip;
        wheel.sidewaysFriction = curve;
        SetOilMarks(wheel, true);
    }
    if (skidStarts) HighwayListener::TellAll(*sceneObject().world(), [](HighwayListener& l) { l.OnOilSkid(); });

    // 4.
    co_await WaitForSeconds(SkidSeconds);

    // 5. The last skid running on a wheel gives it back the grip from before the first one.
    for (const Ref<WheelCollider>& ref : wheels) {
        WheelCollider* wheel = ref.Get();
        if (!wheel) continue;
        HeldWheel* held = FindHeld(wheel);
        if (!held) continue;
        if (--held->skids > 0) continue;
        WheelFrictionCurve curve = wheel->sidewaysFriction;
        curve.stiffness = held->stiffnessBefore;
        wheel->sidewaysFriction = curve;
        SetOilMarks(*wheel, false);
        auto& all = HeldWheels();
        all.erase(all.begin() + (held - all.data()));
    }
}

void Oil::Reflect(TypeBuilder<Oil>& t) {
    t.Field("targetSlip", &Oil::targetSlip);
    t.Field("skidmarks", &Oil::skidmarks);
    t.Sequence("Slip", &Oil::Slip);
}

OVERTAKE_REGISTER_COMPONENT(Oil)
