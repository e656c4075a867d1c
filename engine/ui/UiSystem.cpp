/*
 * Ties canvases, pointers and the ImGui frame together for one world. UpdateInput turns touches
 * into pointer calls for the router, and Raycast finds the element that should take a press.
 * BeginGUI lays out and paints the canvases into ImGui's background list; EndGUI passes the
 * foreground list to the immediate-mode pass and renders, so that drawing lies on top. The two
 * must be called as a pair. Painting and hit testing walk SortedCanvases in opposite directions,
 * so what is drawn last is hit first.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/platform/GuiBackend.h"
#include "engine/platform/Screen.h"
#include "engine/scene/EngineSystems.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/GuiFonts.h"
#include "engine/ui/detail/GuiPass.h"
#include "engine/ui/detail/Painter.h"
#include "engine/ui/detail/PointerRouter.h"

#include <imgui.h>

#include <algorithm>

namespace engine {

OVERTAKE_REGISTER_SYSTEM(ui, 60, [](World& w, const EngineConfig&) { w.AddSystem<UiSystem>(); })

namespace {

// The ImGui frame is global to the shared context: at most one is open, whichever world
// opened it.
bool g_imguiFrameOpen = false;

// A raycast target blocks what lies behind it even when it has no handler.
bool CatchesPointers(const SceneObject& o) {
    for (Graphic* g : o.GetComponents<Graphic>())
        if (g->raycastTarget && g->isActiveAndEnabled()) return true;
    for (PointerHandler* h : o.GetComponents<PointerHandler>())
        if (h->isActiveAndEnabled()) return true;
    return false;
}

bool HasHandler(const SceneObject& o) {
    for (PointerHandler* h : o.GetComponents<PointerHandler>())
        if (h->isActiveAndEnabled()) return true;
    return false;
}

// Testing in local space keeps the rectangle check simple even when the element is rotated or
// scaled.
bool Contains(const Transform& t, Vector2 screen) {
    Vector3 local = t.InverseTransformPoint({screen.x, screen.y, 0.0f});
    return RectTransform::LocalRectOf(t).Contains({local.x, local.y});
}

/// Last-drawn element under the point: children (last first) before their parent.
SceneObject* HitTest(Transform& t, Vector2 screen) {
    SceneObject& o = t.sceneObject();
    // An inactive object hides its whole subtree. The parent's own rectangle is tested after the
    // children, so a child sticking out of it can still be hit.
    if (!o.activeInHierarchy()) return nullptr;
    const std::vector<Transform*>& children = t.children();
    for (size_t i = children.size(); i-- > 0;)
        if (SceneObject* hit = HitTest(*children[i], screen)) return hit;
    return CatchesPointers(o) && Contains(t, screen) ? &o : nullptr;
}

void PaintTree(Transform& t, ui_detail::PaintContext& ctx) {
    SceneObject& o = t.sceneObject();
    if (!o.activeInHierarchy()) return;
    // An object's own graphics come before its children and so lie under them; HitTest depends on
    // this order.
    for (const auto& component : o.components())
        if (auto* g = dynamic_cast<Graphic*>(component.get()); g && g->isActiveAndEnabled()) g->Paint(ctx);
    for (Transform* child : t.children()) PaintTree(*child, ctx);
}

}  // namespace

UiSystem::UiSystem()
    : router_(std::make_unique<ui_detail::PointerRouter>(*this)), gui_(std::make_unique<ui_detail::GuiPass>()) {}

UiSystem::~UiSystem() = default;

UiSystem* UiSystem::Current() {
    World* w = World::Current();
    return w ? w->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::OnAttach(World& world) {
    world_ = &world;
    ui_detail::EnsureGui();  // fonts join the atlas before the first GUI frame
}

// [SECTION] pointers

void UiSystem::PointerDown(int id, Vector2 p) { router_->Down(id, p); }
void UiSystem::PointerMove(int id, Vector2 p) { router_->Move(id, p); }
void UiSystem::PointerUp(int id, Vector2 p) { router_->Up(id, p); }
void UiSystem::PointerCancel(int id) { router_->Cancel(id); }
bool UiSystem::IsPointerDown(int id) const { return router_->IsDown(id); }
int UiSystem::pointerCount() const { return router_->count(); }
SceneObject* UiSystem::PressTarget(int id) const { return router_->PressTarget(id); }

SceneObject* UiSystem::ElementAt(Vector2 screen) {
    const std::vector<Canvas*> canvases = SortedCanvases();  // a copy: layouts run in the loop
    for (size_t i = canvases.size(); i-- > 0;) {
        // Laid out just before the test so that the rectangles are current.
        canvases[i]->UpdateLayout();
        if (SceneObject* hit = HitTest(canvases[i]->transform(), screen)) return hit;
    }
    return nullptr;
}

SceneObject* UiSystem::Raycast(Vector2 screen) {
    SceneObject* hit = ElementAt(screen);
    // The nearest object with an enabled handler wins, starting from the hit itself: a press on a
    // label inside a button reaches the button.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (HasHandler(t->sceneObject())) return &t->sceneObject();
    return nullptr;  // nothing hit, or an element without a handler above it took the press
}

void UiSystem::ReadInputTouches() {
    std::vector<int> down;
    for (const Touch& t : Input::touches()) {
        // inputFingers_ holds the fingers that were down at the last read. A moving or resting
        // finger not in it is treated as a fresh press, and the end of an unknown one is ignored.
        // Finger 3 that begins, moves and ends yields Down, Move and Up, then drops off the list.
        bool known = std::find(inputFingers_.begin(), inputFingers_.end(), t.fingerId) != inputFingers_.end();
        switch (t.phase) {
            case TouchPhase::Began:
                PointerDown(t.fingerId, t.position);
                down.push_back(t.fingerId);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!known) PointerDown(t.fingerId, t.position);
                else if (t.phase == TouchPhase::Moved) PointerMove(t.fingerId, t.position);
                down.push_back(t.fingerId);
                break;
            case TouchPhase::Ended:
                if (known) PointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                if (known) PointerCancel(t.fingerId);
                break;
        }
    }
    // A finger that vanished without an end (the input system was replaced) is cancelled.
    for (int id : inputFingers_) {
        bool listed = false;
        // Fingers that ended in this read are still among the touches, so they are not cancelled
        // as well.
        for (const Touch& t : Input::touches()) listed = listed || t.fingerId == id;
        if (!listed) PointerCancel(id);
    }
    inputFingers_ = std::move(down);
}

// [SECTION] canvases

void UiSystem::AddCanvas(Canvas& canvas) {
    for (const Ref<Canvas>& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Expired references are swept out along with the given canvas.
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; }),
                    canvases_.end());
}

const std::vector<Canvas*>& UiSystem::SortedCanvases() const {
    std::vector<Canvas*>& out = sorted_;  // kept from frame to frame: no allocation per frame
    // The next call overwrites this list, so a caller must copy it if its loop could lead to
    // another call.
    out.clear();
    // Only root canvases are taken, since painting and hit testing walk down the tree from them.
    for (const Ref<Canvas>& c : canvases_)
        if (Canvas* canvas = c.Get(); canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) out.push_back(canvas);
    // A higher sortOrder paints later and a tie goes by enableSerial: (order 1, serial 1), (0, 5),
    // (0, 2) become (0, 2), (0, 5), (1, 1).
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->enableSerial() < b->enableSerial();
    });
    return out;
}

void UiSystem::LayoutCanvases() {
    // Remembered so that UpdateInput lays out again only when the screen size has changed.
    laidOutScreen_ = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    for (Canvas* c : SortedCanvases()) c->UpdateLayout();
}

// [SECTION] frame

void UiSystem::UpdateInput() {
    if (readInput) ReadInputTouches();
    if (laidOutScreen_ != Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}) LayoutCanvases();
}

void UiSystem::BeginGUI() {
    LayoutCanvases();
    float screenHeight = static_cast<float>(Screen::height());
    // Comes before the early returns below, so the immediate-mode pass begins even when no ImGui
    // frame is opened.
    gui_->Begin(router_->Held(screenHeight), router_->TakeReleases(screenHeight));
    frameOpen_ = false;
    stats_ = {};
    if (!GuiBackendAvailable() && !paintHeadless) return;  // nothing would show the drawing
    if (!ui_detail::EnsureGui()) return;
    if (g_imguiFrameOpen) ImGui::EndFrame();  // a frame another world left open
    if (GuiBackendAvailable()) {
        GuiBackendNewFrame();
    } else {
        // No backend supplies the timing here, and ImGui needs a time step above zero, so a
        // stopped clock is passed as 0.0001 seconds.
        ImGui::GetIO().DeltaTime = std::max(Time::unscaledDeltaTime(), 1e-4f);
    }
    // The GUI is laid out in drawing-buffer pixels, so one GUI unit is one pixel (the window
    // backend would otherwise scale by its points-to-pixels ratio a second time).
    ImGui::GetIO().DisplaySize = ImVec2(static_cast<float>(Screen::width()), screenHeight);
    ImGui::GetIO().DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
    // frameOpen_ tells this system's EndGUI to render; the global flag lets the next BeginGUI of
    // any world close a frame left open.
    g_imguiFrameOpen = frameOpen_ = true;
    ui_detail::PaintContext ctx{ImGui::GetBackgroundDrawList(), screenHeight, &textLines_};
    for (Canvas* c : SortedCanvases()) PaintTree(c->transform(), ctx);
    stats_.canvasVertices = ctx.list->VtxBuffer.Size;
}

void UiSystem::EndGUI() {
    ImDrawList* foreground = frameOpen_ ? ImGui::GetForegroundDrawList() : nullptr;
    // Called with a null list when no frame is open, to match Begin. It must come before Render,
    // which finalizes the draw lists.
    gui_->End(foreground, textLines_);
    stats_.guiVertices = foreground ? foreground->VtxBuffer.Size : 0;
    if (!frameOpen_) return;
    ImGui::Render();
    g_imguiFrameOpen = frameOpen_ = false;
}

}  // namespace engine
