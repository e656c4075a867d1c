/*
 * Builds and moves a see-through copy of a car that consists of renderers alone. CopyRenderers
 * walks the template's tree and makes a plain object for each node; Build keeps the root, Place
 * moves it to a recorded pose and shows it, and Remove destroys it.
 */
#include "game/ghost/GhostCar.h"

#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace {

/// Copies the placement and the renderers of `from` and its active subtree under `parent`.
SceneObject* CopyRenderers(World& world, const SceneObject& from, Transform* parent) {
    // Created even when the source has no renderer, because the children's local placement depends
    // on every parent in between.
    SceneObject* to = world.CreateObject(from.name(), parent);
    const Transform& t = from.transform();
    to->transform().SetLocalPosition(t.localPosition());
    to->transform().SetLocalRotation(t.localRotation());
    to->transform().SetLocalScale(t.localScale());
    if (const MeshRenderer* source = from.GetComponent<MeshRenderer>(); source && source->enabled()) {
        MeshRenderer* r = to->AddComponent<MeshRenderer>();
        r->mesh = source->mesh;
        Color c = source->EffectiveColor();
        // Scales the existing opacity instead of replacing it: glass at 0.5 becomes 0.2.
        c.a *= GhostCar::Alpha;
        r->color = c;
        r->emission = source->EffectiveEmission();
        r->blend = BlendMode::Transparent;
        r->castShadows = false;
        r->receiveShadows = false;
    }
    // Inactive children are left out together with everything below them.
    for (const Transform* child : t.children())
        if (child->sceneObject().activeSelf()) CopyRenderers(world, child->sceneObject(), &to->transform());
    return to;
}

}  // namespace

void GhostCar::Build(World& world, const SceneObject& carTemplate) {
    // Clears an earlier ghost first, so building again does not leave two in the world.
    Remove();
    SceneObject* root = CopyRenderers(world, carTemplate, nullptr);
    root->SetName("Ghost");
    root->SetActive(false);
    root_ = root;
}

void GhostCar::Place(const GhostRunner::Pose& pose) {
    SceneObject* root = root_.Get();
    if (!root) return;
    // Moved before it is activated, so the ghost does not appear at the template's own placement
    // first.
    root->transform().SetPositionAndRotation(pose.position, pose.rotation);
    if (!root->activeSelf()) root->SetActive(true);
}

void GhostCar::Remove() {
    if (SceneObject* root = root_.Get()) Destroy(root);
    root_ = nullptr;
}
