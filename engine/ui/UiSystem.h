#pragma once
// UiSystem: the UI layer's world system (installed at order 60) — canvases, pointer routing
// and the immediate-mode GUI pass.
//
// Each frame:
//  - UpdateInput: the touches of the input layer (engine/input/Input.h; the mouse is one
//    touch) become pointer events (PointerDown/Move/Up/Cancel below); a hit test lays out
//    the canvases it looks into first. The canvases were laid out at the last BeginGUI, so
//    Update sees current element positions; they are laid out here again only when the
//    screen size changed since.
//  - BeginGUI: canvases laid out (once a frame, top down); a Dear ImGui frame begins (the
//    window's GUI backend frame first, when there is one); the root canvases are drawn into
//    ImGui's background draw list in sort order; the GUI pass opens with the pointers of the
//    frame.
//  - components' OnGUI run (GUI.h); EndGUI draws their commands into the foreground draw
//    list and calls ImGui::Render(). With a window, the render system draws
//    ImGui::GetDrawData() at the end of the frame.
//  - Headless (no GUI backend) nothing is painted and no ImGui frame is made, unless
//    `paintHeadless` is set (tests that look at the geometry): the GUI pass still lays out,
//    hit-tests and reports presses.
//
// Pointer injection (tests, tools, and how the input layer's touches arrive): positions
// are screen pixels with the origin at the bottom-left. Retained handlers (PointerHandler.h)
// are called at once; the next GUI pass sees the presses and releases. Releases seen by a
// GUI pass are those made since the previous pass.

#include "engine/core/Vector.h"
#include "engine/scene/World.h"

#include <memory>
#include <vector>

namespace engine {

class Canvas;

namespace ui_detail {
class GuiPass;
class PointerRouter;
struct TextLine;
}  // namespace ui_detail

class UiSystem : public WorldSystem {
public:
    UiSystem();
    ~UiSystem() override;

    /// The UI system of the current world, or nullptr.
    static UiSystem* Current();

    // Pointers.
    void PointerDown(int pointerId, Vector2 screenPosition);
    void PointerMove(int pointerId, Vector2 screenPosition);
    void PointerUp(int pointerId, Vector2 screenPosition);
    /// The pointer is gone without a release (OnPointerUp, no click, no GUI press).
    void PointerCancel(int pointerId);
    bool IsPointerDown(int pointerId) const;
    int pointerCount() const;
    /// The object holding this pointer (where it went down), or nullptr.
    SceneObject* PressTarget(int pointerId) const;

    /// Topmost UI element under a screen point that catches pointers, or nullptr.
    SceneObject* ElementAt(Vector2 screenPosition);
    /// The object a press at this point reaches (the first object with a pointer handler
    /// above the element hit there), or nullptr.
    SceneObject* Raycast(Vector2 screenPosition);

    /// Read touches from the input layer each frame (set false to drive pointers only by
    /// injection).
    bool readInput = true;
    /// Build the draw lists even without a GUI backend (headless); off by default: nothing
    /// would show them.
    bool paintHeadless = false;

    // Canvases (Canvas registers itself while enabled).
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// Enabled root canvases, bottom to top (valid until the next call).
    const std::vector<Canvas*>& SortedCanvases() const;
    /// Lays out every enabled canvas (done each frame).
    void LayoutCanvases();

    /// What the last GUI frame drew (vertices; also counted headless, where nothing is shown).
    struct FrameStats {
        int canvasVertices = 0;  ///< retained canvases
        int guiVertices = 0;     ///< immediate-mode GUI
    };
    const FrameStats& lastFrameStats() const { return stats_; }

    /// The GUI pass (open between BeginGUI and EndGUI).
    ui_detail::GuiPass* guiPass() { return gui_.get(); }

    void OnAttach(World& world) override;
    void UpdateInput() override;
    void BeginGUI() override;
    void EndGUI() override;

private:
    void ReadInputTouches();

    World* world_ = nullptr;
    std::vector<Ref<Canvas>> canvases_;
    mutable std::vector<Canvas*> sorted_;  ///< what SortedCanvases() returns
    std::unique_ptr<ui_detail::PointerRouter> router_;
    std::unique_ptr<ui_detail::GuiPass> gui_;
    std::vector<ui_detail::TextLine> textLines_;  ///< the painter's text layout scratch, reused every frame
    std::vector<int> inputFingers_;  ///< finger ids of the input layer currently down (run-time state)
    bool frameOpen_ = false;
    Vector2 laidOutScreen_{-1.0f, -1.0f};  ///< screen size at the last LayoutCanvases
    FrameStats stats_;
};

}  // namespace engine
