// Canvas scaling and RectTransform layout: anchors, pivots, nesting, screen resizes and
// elements placed by code.

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>

using namespace engine;

namespace {

// The using-declarations make these fixture members public because the case-table lambdas receive
// a LayoutTest&. C++ lets a test class derived from LayoutTest reach protected members only
// through its own type, so without them f.Get, f.Find and f.t would not compile if they were
// protected in UiTest.
class LayoutTest : public test::UiTest {
public:  // for the changes a case table makes
    using UiTest::Find;
    using UiTest::Get;
    using UiTest::t;
};

// Compares within a hundredth of a pixel, since scales such as 2/3 are not exact in floats. The
// checks are EXPECTs, so one wrong side does not hide the other three, and the text names the
// failing case.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

// Writes a vector as a JSON array to splice into a scene string. std::to_string prints six fixed
// decimals, so {0.5, 1} becomes [0.500000, 1.000000] and anything finer is rounded away.
std::string Vec(Vector2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

// The 1280 x 1024 cases tell the modes apart because the two ratios differ: 1280/1920 is about
// 0.6667 and 1024/1080 about 0.9481. At match 0.5 the expected value is the square root of their
// product, sqrt(0.6321) = 0.795046, where a plain average would give about 0.807.
TEST_F(LayoutTest, ScaleWithScreenSizeFollowsTheMatchSetting) {
    struct Case {
        float screenW, screenH;
        CanvasScaleMode mode;
        ScreenMatchMode match;
        float matchValue;
        float expected;
    } cases[] = {
        {1280, 720, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f / 3.0f},   // same aspect: 2/3
        {1280, 720, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 2.0f / 3.0f},   // whatever the match
        {1280, 1024, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1280.0f / 1920.0f},  // width
        {1280, 1024, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1024.0f / 1080.0f},  // height
        {1280, 1024, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.795046f},  // geometric mean
        {1280, 1024, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, 1280.0f / 1920.0f},   // smaller ratio
        {1280, 1024, CanvasScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.0f, 1024.0f / 1080.0f},   // larger ratio
        {1280, 1024, CanvasScaleMode::ConstantPixelSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 1.5f},      // the set factor
    };
    for (const Case& c : cases) {
        // A scaler on its own, with no object, canvas or frame: ScaleFor has to work from these
        // fields and the size passed in.
        CanvasScaler scaler;
        scaler.uiScaleMode = c.mode;
        // Set in every case, so the ScaleWithScreenSize cases also show that this factor does not
        // leak into their result; only the ConstantPixelSize case expects it back.
        scaler.scaleFactor = 1.5f;
        scaler.referenceResolution = {1920, 1080};
        scaler.screenMatchMode = c.match;
        scaler.matchWidthOrHeight = c.matchValue;
        EXPECT_NEAR(scaler.ScaleFor(c.screenW, c.screenH), c.expected, 1e-5f)
            << c.screenW << "x" << c.screenH << " match " << c.matchValue;
    }
}

TEST_F(LayoutTest, CanvasCoversTheScreenInReferenceUnits) {
    LoadOrFail(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]}]}]})");
    auto* canvas = Get<Canvas>("Canvas");
    ASSERT_NE(canvas, nullptr);
    // No frame runs between loading and these reads, so scale and size must already be right. The
    // scene names no match setting, which does not matter here: 1280/1920 and 720/1080 are both
    // 2/3. The size is the screen divided by the scale, 1280 / (2/3) = 1920.
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(canvas->size().x, 1920.0f, 0.01f);
    EXPECT_NEAR(canvas->size().y, 1080.0f, 0.01f);
    // The canvas object sits at the screen centre, so world positions below it are pixels.
    EXPECT_NEAR(canvas->transform().position().x, 640.0f, 1e-3f);
    EXPECT_NEAR(canvas->transform().position().y, 360.0f, 1e-3f);
}

// The size is the span between the anchors plus sizeDelta, and the pivot lands at anchoredPosition
// from its anchor point. For the inset box, the anchor is (0, 720) and the pivot goes to (10,
// 700); as the pivot is the box's top-left, its lower edge is at 700 - 100 = 600. For the
// stretched one, 1280 - 40 and 720 - 20 give 1240 x 700, centred on (640, 360), so it starts at
// (20, 10).
TEST_F(LayoutTest, AnchorsAndPivotsPlaceElementsOnScreen) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Rect expected;  // screen pixels, origin bottom-left, on a 1280 x 720 canvas at scale 1
    } cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335, 100, 50}},
        {"top-left corner, inset", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}, {10, 600, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10, 1240, 700}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 10}, {0, 10, 1280, 80}},
        {"right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {100, 100}, {-30, 0}, {1150, 310, 100, 100}},
        {"pivot at its lower-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}, {640, 360, 100, 100}},
    };
    for (const Case& c : cases) {
        LoadOrFail(std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "E", "components": [{"type": "RectTransform", "anchorMin": )") +
                   Vec(c.anchorMin) + R"(, "anchorMax": )" + Vec(c.anchorMax) + R"(, "pivot": )" + Vec(c.pivot) +
                   R"(, "sizeDelta": )" + Vec(c.sizeDelta) + R"(, "anchoredPosition": )" + Vec(c.anchoredPosition) +
                   R"(}]}]}]})");
        // Looked up again after each load, as the element belongs to the scene just loaded.
        auto* e = Get<RectTransform>("Canvas/E");
        ASSERT_NE(e, nullptr);
        ExpectRect(e->screenRect(), c.expected, c.what);
        // Laying out places the transform, and that must not be taken for a move by code: the
        // anchored position has to read back as the scene gave it.
        EXPECT_NEAR(e->anchoredPosition().x, c.anchoredPosition.x, 1e-3f) << c.what;
        EXPECT_NEAR(e->anchoredPosition().y, c.anchoredPosition.y, 1e-3f) << c.what;
    }
}

// The dot gives no pivot, and its expected place shows the default is the centre: 30 units at 2/3
// are 20 pixels, centred on the panel's corner (220, 600), so the rectangle starts at (210, 590).
TEST_F(LayoutTest, NestedElementsUseTheirParentRectAndTheCanvasScale) {
    LoadOrFail(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]}],
      "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "sizeDelta": [300, 150], "anchoredPosition": [30, -30]}],
         "children": [
            {"name": "Fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1],
                "sizeDelta": [0, 0]}]},
            {"name": "Group", "position": [0, 0, 0], "children": [
                {"name": "Dot", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                    "sizeDelta": [30, 30]}]}]}]}]}]})");
    // 300 x 150 reference units at scale 2/3: 200 x 100 pixels, 20 pixels in from the top-left.
    ExpectRect(Get<RectTransform>("Canvas/Panel")->screenRect(), {20, 600, 200, 100}, "panel");
    // Anchors spanning the left half of the panel.
    ExpectRect(Get<RectTransform>("Canvas/Panel/Fill")->screenRect(), {20, 600, 100, 100}, "fill");
    // A plain object in between takes the panel's rectangle: the dot sits on its lower-right corner.
    ExpectRect(Get<RectTransform>("Canvas/Panel/Group/Dot")->screenRect(), {210, 590, 20, 20}, "dot");
}

// Without a CanvasScaler the scale stays 1, so the element keeps its 200 x 100 pixels and only its
// anchor moves. On the taller screen the top edge is at 1080 - 20 = 1060 and the lower one at 960.
TEST_F(LayoutTest, AnchoredElementsKeepTheirPlaceWhenTheScreenResizes) {
    LoadOrFail(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "TopLeft", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "sizeDelta": [200, 100], "anchoredPosition": [10, -20]}]}]}]})");
    auto* e = Get<RectTransform>("Canvas/TopLeft");
    ExpectRect(e->screenRect(), {10, 600, 200, 100}, "at 1280 x 720");
    Screen::SetHeadlessSize(1920, 1080);
    t.Frames(1);
    ExpectRect(e->screenRect(), {10, 960, 200, 100}, "at 1920 x 1080");
    // The transform moved with the corner, but the offset from the anchor did not change; a resize
    // must not be written back as if code had moved the element.
    EXPECT_NEAR(e->anchoredPosition().x, 10.0f, 1e-3f);
    EXPECT_NEAR(e->anchoredPosition().y, -20.0f, 1e-3f);
}

TEST_F(LayoutTest, CodeThatMovesTheTransformMovesTheElement) {
    LoadOrFail(R"({"objects": [{"name": "Canvas", "components": [
        {"type": "Canvas"},
        {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1920, 1080]}],
      "children": [
        {"name": "Anchor", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
            "sizeDelta": [10, 10], "anchoredPosition": [-300, -150]}]},
        {"name": "Marker", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
            "sizeDelta": [10, 10]}]}]}]})");
    t.Frames(1);
    // A floating label: made at the anchor's world position (screen pixels) and put under the
    // canvas keeping it, the way a points label appears over the HUD.
    SceneObject* anchor = Find("Canvas/Anchor");
    Vector3 spot = anchor->transform().position();
    // The anchor is the canvas's top-right corner, and (-300, -150) units at scale 2/3 are (-200,
    // -100) pixels, giving (1080, 620).
    EXPECT_NEAR(spot.x, 1280.0f - 200.0f, 1e-2f);
    EXPECT_NEAR(spot.y, 720.0f - 100.0f, 1e-2f);
    SceneObject* label = t.world.CreateObject("Label");
    auto* rt = label->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition();  // laid out once outside the canvas, like a stored template
    label->transform().SetPosition(spot);
    // The true keeps the world placement. With false, as in the reparenting case of the next test,
    // the local position would be kept instead and the label would land elsewhere.
    label->transform().SetParent(&Find("Canvas")->transform(), true);
    t.Frames(2);
    // Centred on the anchor; keeping the world placement also kept its world scale of 1, so
    // its 100 units are 100 pixels.
    ExpectRect(rt->screenRect(), {1080 - 50, 620 - 50, 100, 100}, "label at the anchor");

    // A marker moved by its local position (canvas units from the canvas centre).
    SceneObject* marker = Find("Canvas/Marker");
    // This writes the transform and not the RectTransform, so the next layout has to take the new
    // place over and not put the marker back at its anchors.
    marker->transform().SetLocalPosition({0, 0, 0});
    t.Frames(1);
    // 10 units at scale 2/3 are 20/3 pixels, and half of that, 10/3, lies on each side of the
    // centre (640, 360).
    ExpectRect(Get<RectTransform>("Canvas/Marker")->screenRect(), {640 - 10.0f / 3, 360 - 10.0f / 3, 20.0f / 3, 20.0f / 3},
               "marker at the centre");
    // The move shows up in the anchored position: from the anchor at the canvas's lower-left
    // corner to its centre is half of 1920 units.
    EXPECT_NEAR(Get<RectTransform>("Canvas/Marker")->anchoredPosition().x, 960.0f, 1e-2f);
}

TEST_F(LayoutTest, ALayoutKeptFromTheFrameBeforeFollowsEveryChangeItReads) {
    // Panel: 300 x 150 from 20 pixels in at the top-left; Group: a plain object at the panel's
    // pivot; Dot: on the lower-right corner of the rectangle Group takes from the panel.
    const char* scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1],
            "pivot": [0, 1], "sizeDelta": [300, 150], "anchoredPosition": [30, -30]}],
         "children": [{"name": "Group", "position": [0, 0, 0], "children": [
            {"name": "Dot", "components": [{"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0],
                "sizeDelta": [10, 10]}]}]}]}]}]})";
    // Each case changes one thing the dot's place depends on. Unchanged, the panel's pivot is at
    // (30, 690), so its lower-right corner is (330, 540). Centred anchors move the pivot to (670,
    // 330) and the corner to (970, 180). With pivot (0, 0) the panel stands on (30, 690), so the
    // corner is (330, 690). The reparented dot keeps its local (300, -150), now counted from the
    // canvas centre: (640 + 300, 360 - 150) = (940, 210).
    struct Case {
        const char* what;
        std::function<void(LayoutTest&)> change;
        const char* element;
        Vector2 expected;  // the element's world position: screen pixels
    } cases[] = {
        {"nothing changed", [](LayoutTest&) {}, "Canvas/Panel/Group/Dot", {330, 540}},
        {"a size written", [](LayoutTest& f) { f.Get<RectTransform>("Canvas/Panel")->sizeDelta = {400, 150}; },
         "Canvas/Panel/Group/Dot", {430, 540}},
        {"anchors written", [](LayoutTest& f) { f.Get<RectTransform>("Canvas/Panel")->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}); },
         "Canvas/Panel/Group/Dot", {970, 180}},
        {"a pivot written", [](LayoutTest& f) { f.Get<RectTransform>("Canvas/Panel")->pivot = {0, 0}; },
         "Canvas/Panel/Group/Dot", {330, 690}},
        {"a plain object moved (the dot keeps to the panel's corner)",
         [](LayoutTest& f) { f.Find("Canvas/Panel/Group")->transform().SetLocalPosition({50, 0, 0}); },
         "Canvas/Panel/Group/Dot", {330, 540}},
        {"the screen resized", [](LayoutTest&) { Screen::SetHeadlessSize(1920, 1080); }, "Canvas/Panel/Group/Dot", {330, 900}},
        {"a rect added to the plain object (100 x 100 at the panel's centre)",
         [](LayoutTest& f) { f.Find("Canvas/Panel/Group")->AddComponent<RectTransform>(); }, "Canvas/Panel/Group/Dot", {230, 565}},
        {"an element made under the panel (on its top-right corner)",
         [](LayoutTest& f) {
             // Made only after the panel's layout has been kept, so the next frame must notice a
             // new child. Its anchored position is left at the default, which puts its pivot right
             // on the anchor.
             SceneObject* late = f.t.world.CreateObject("Late", &f.Find("Canvas/Panel")->transform());
             auto* r = late->AddComponent<RectTransform>();
             r->SetAnchors({1, 1}, {1, 1});
         },
         "Canvas/Panel/Late", {330, 690}},
        {"an element moved to another parent keeping its local place",
         [](LayoutTest& f) { f.Find("Canvas/Panel/Group/Dot")->transform().SetParent(&f.Find("Canvas")->transform(), false); },
         "Canvas/Dot", {940, 210}},
    };
    for (const Case& c : cases) {
        // The resize case leaves the screen at 1920 x 1080, so each case sets the size back before
        // loading its scene.
        Screen::SetHeadlessSize(1280, 720);
        LoadOrFail(scene);
        t.Frames(2);  // laid out, then the kept layout
        c.change(*this);
        t.Frames(1);
        // Looked up only after the change, since one case creates the element and another moves it
        // to a different path.
        SceneObject* e = Find(c.element);
        ASSERT_NE(e, nullptr) << c.what;
        // The position is that of the element's pivot, not of a corner of its rectangle; for a
        // centred dot it is the parent corner it is anchored to.
        EXPECT_NEAR(e->transform().position().x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(e->transform().position().y, c.expected.y, 0.01f) << c.what;
    }
}

}  // namespace
