#pragma once
// PointerRouter: the pointers currently down and where their presses went (private to
// engine/ui; the routing rules are in PointerHandler.h).

#include "engine/core/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/detail/GuiPass.h"

#include <vector>

namespace engine {
class SceneObject;
class UiSystem;
}  // namespace engine

namespace engine::ui_detail {

class PointerRouter {
public:
    explicit PointerRouter(UiSystem& ui) : ui_(ui) {}

    void Down(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Up(int id, Vector2 position);
    void Cancel(int id);

    bool IsDown(int id) const { return Find(id) != nullptr; }
    int count() const { return static_cast<int>(pointers_.size()); }
    SceneObject* PressTarget(int id) const;

    /// Pointers held now, in GUI screen coordinates (top-left origin).
    std::vector<GuiPointer> Held(float screenHeight) const;
    /// Releases since the last call, in GUI screen coordinates.
    std::vector<GuiPointer> TakeReleases(float screenHeight);

private:
    struct State {
        int id = 0;
        Vector2 position, pressPosition;
        Ref<SceneObject> target;
    };
    const State* Find(int id) const;
    State* Find(int id);

    UiSystem& ui_;
    std::vector<State> pointers_;
    std::vector<GuiPointer> releases_;  ///< bottom-left screen coordinates until taken
};

}  // namespace engine::ui_detail
