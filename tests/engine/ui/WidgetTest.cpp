// Widgets and pictures: slider clamping and bars, button tints, text measuring, procedural
// and file sprites.

#include "engine/data/Resources.h"
#include "engine/render/detail/ImageFiles.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class WidgetTest : public test::UiTest {};

// A 400 x 40 energy bar centred on a 1280 x 720 screen (x 440..840), with a fill child.
const char* kBar = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Energy", "components": [
     {"type": "RectTransform", "sizeDelta": [400, 40]},
     {"type": "Image", "color": "#333333"},
     {"type": "Slider", "value": 7, "minValue": 0, "maxValue": 1, "fillRect": "Canvas/Energy/Fill", "fillImage": "Canvas/Energy/Fill"}],
   "children": [{"name": "Fill", "components": [
     {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
     {"type": "Image", "color": "#33cc33", "imageType": "Filled"}]}]}]}]})";

// The range has to hold on both ways in: a value read from the scene and one passed to SetValue.
TEST_F(WidgetTest, SlidersClampTheirValue) {
    LoadOrFail(kBar);
    auto* slider = Get<Slider>("Canvas/Energy");
    EXPECT_EQ(slider->value(), 1.0f);  // loaded as 7: clamped
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f},
        {0, 1, false, 1.5f, 1.0f},   // above the range
        {0, 1, false, -0.2f, 0.0f},  // below it
        {0, 100, true, 33.6f, 34.0f},  // whole numbers round
        {10, 20, false, 5.0f, 10.0f},
        {20, 10, false, 25.0f, 20.0f},  // a reversed range still bounds the value
    };
    // One slider serves all rows. The bounds and the rounding flag are plain fields, so they are
    // written first, and SetValue then works with the row's own range: 33.6 in 0..100 rounds to
    // 34, and 25 in the reversed 20..10 stops at 20.
    for (const Case& c : cases) {
        slider->minValue = c.min;
        slider->maxValue = c.max;
        slider->wholeNumbers = c.whole;
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << c.set << " in " << c.min << ".." << c.max;
    }
}

// The fill child is named as both fillRect and fillImage, so one value must drive its right anchor
// and its fill amount together.
TEST_F(WidgetTest, ASliderShowsItsValueAndFollowsAFinger) {
    LoadOrFail(kBar);
    auto* slider = Get<Slider>("Canvas/Energy");
    // No frame runs before the checks, so SetValue itself has to update the fill: a quarter of the
    // 400 wide bar is 100 pixels.
    slider->SetValue(0.25f);
    auto* fill = Get<RectTransform>("Canvas/Energy/Fill");
    EXPECT_EQ(fill->anchorMax.x, 0.25f);
    EXPECT_NEAR(fill->screenRect().width, 100.0f, 1e-3f);
    EXPECT_EQ(Get<Image>("Canvas/Energy/Fill")->fillAmount, 0.25f);

    // From here the test supplies the pointer events itself.
    ui().readInput = false;
    // The bar starts at x 440 and is 400 wide, so 540 gives (540 - 440) / 400 = 0.25.
    ui().PointerDown(0, {540, 360});  // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 1e-5f);
    // This point would give (1000 - 440) / 400 = 1.4. The drag keeps hold of the slider outside
    // its rectangle, and the value stops at 1.
    ui().PointerMove(0, {1000, 360});  // dragged past the end
    EXPECT_EQ(slider->value(), 1.0f);
    ui().PointerUp(0, {1000, 360});
    slider->interactable = false;
    // A tap on the left end would mean 0 on a live slider, so a value still at 1 shows that the
    // disabled one ignored it.
    Tap({440, 360});
    EXPECT_EQ(slider->value(), 1.0f);
}

// The tint shows in drawColor, which the test reads instead of the image's own colour. Press and
// release have to take effect at once, with no frame in between.
TEST_F(WidgetTest, AButtonTintsItsGraphicWhileHeldAndWhenDisabled) {
    LoadOrFail(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "pressedColor": [0.5, 0.5, 0.5, 1]}]}]}]})");
    auto* image = Get<Image>("Canvas/B");
    ui().readInput = false;
    ui().PointerDown(0, {640, 360});
    EXPECT_EQ(image->drawColor(), Color(0.5f, 0.5f, 0.5f, 1.0f));
    ui().PointerUp(0, {640, 360});
    EXPECT_EQ(image->drawColor(), Color::White());
    Get<Button>("Canvas/B")->interactable = false;
    // Writing interactable is a plain field change, so a frame has to pass before the tint
    // follows. The scene sets no disabled colour, which makes the alpha of 0.5 the button's
    // default.
    t.Frames(1);
    EXPECT_EQ(image->drawColor().a, 0.5f);
}

// The 400 wide box leaves "Km/h" on one line, whose height equals the font size of 20. The 120
// wide box forces the sentence to wrap, and three lines of 20 give the lower bound of 60. Widths
// are only bounded, since they depend on the font's glyphs.
TEST_F(WidgetTest, TextMeasuresAndWrapsAtItsWidth) {
    LoadOrFail(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Short", "components": [{"type": "RectTransform", "sizeDelta": [400, 100]},
        {"type": "Text", "text": "Km/h", "fontSize": 20}]},
      {"name": "Long", "components": [{"type": "RectTransform", "sizeDelta": [120, 100]},
        {"type": "Text", "text": "You have to earn 500 Coins!", "fontSize": 20}]}]}]})");
    Vector2 shortSize = Get<Text>("Canvas/Short")->PreferredSize();
    EXPECT_GT(shortSize.x, 20.0f);
    EXPECT_LT(shortSize.x, 120.0f);
    EXPECT_EQ(shortSize.y, 20.0f);  // one line
    Vector2 longSize = Get<Text>("Canvas/Long")->PreferredSize();
    EXPECT_LE(longSize.x, 120.0f);
    EXPECT_GE(longSize.y, 60.0f);  // wrapped into three lines or more
}

TEST_F(WidgetTest, ProceduralSpritesAreWhiteShapesThatNamesCanTint) {
    Sprite* round = Assets::Find<Sprite>("ui/round");
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->width(), 64);
    EXPECT_EQ(round->border().left, 16);
    EXPECT_EQ(round->PixelAt(32, 32), Color::White());   // inside
    EXPECT_EQ(round->PixelAt(0, 0).a, 0.0f);             // the rounded-off corner
    EXPECT_EQ(round->textureId(), 0u);                   // headless: pixels only

    // The suffix is read as red, green, blue and alpha: ff, 00, 00 and 80. Alpha 0x80 is 128 of
    // 255, about 0.502, and the check allows one 8-bit step of rounding.
    Sprite* tinted = Assets::Find<Sprite>("ui/circle#ff000080");
    ASSERT_NE(tinted, nullptr);
    Color centre = tinted->PixelAt(32, 32);
    EXPECT_EQ(centre.r, 1.0f);
    EXPECT_EQ(centre.g, 0.0f);
    EXPECT_NEAR(centre.a, 128.0f / 255.0f, 1.0f / 255.0f);

    // Counting pixels with alpha above one half catches both an empty picture and a completely
    // filled square, without fixing the exact drawing of any name.
    for (const char* name : {"ui/frame", "ui/ring", "ui/arrow_left", "ui/arrow_right", "ui/arrow_up", "ui/arrow_down",
                             "ui/pedal_gas", "ui/pedal_brake", "ui/pause", "ui/sound_on", "ui/sound_off",
                             "ui/gauge_arrow", "ui/gauge_scale"}) {
        Sprite* s = Assets::Find<Sprite>(name);
        ASSERT_NE(s, nullptr) << name;
        int opaque = 0;
        for (int y = 0; y < s->height(); ++y)
            for (int x = 0; x < s->width(); ++x) opaque += s->PixelAt(x, y).a > 0.5f ? 1 : 0;
        EXPECT_GT(opaque, 0) << name;                          // something is drawn...
        EXPECT_LT(opaque, s->width() * s->height()) << name;  // ...with a shape
    }
    // The two sound pictures differ (waves against a cross).
    Sprite* on = Assets::Find<Sprite>("ui/sound_on");
    Sprite* off = Assets::Find<Sprite>("ui/sound_off");
    // Both names passed the null check in the loop above, so the pointers can be used directly. A
    // pixel counts when it is opaque in just one of the two pictures, and more than 100 of the
    // 4096 must differ.
    int differing = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) differing += (on->PixelAt(x, y).a > 0.5f) != (off->PixelAt(x, y).a > 0.5f) ? 1 : 0;
    EXPECT_GT(differing, 100);
}

// Sprites are looked up in a "sprites" folder beside the resources root, so the test builds both
// folders under its own temporary directory.
TEST_F(WidgetTest, SpritesLoadFromTheProjectsPngFiles) {
    auto root = std::filesystem::temp_directory_path() / ("overtake-ui-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "resources");
    std::filesystem::create_directories(root / "sprites/icons");
    // Four pixels of four bytes each, row by row: red and green on top, then blue and a fully
    // transparent white.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    ASSERT_TRUE(WritePngRgba((root / "sprites/icons/quad.png").string(), 2, 2, rgba));
    Resources::SetRoot((root / "resources").string());
    Sprite* quad = Assets::Find<Sprite>("icons/quad");
    // This path leads back to the very file written above, so a null result means the name was
    // refused and not that the file was missing.
    Sprite* escape = Assets::Find<Sprite>("../sprites/icons/quad");
    // The root is shared by the whole process, so it is put back before the first assertion that
    // could end the test early.
    Resources::SetRoot(std::string(OVERTAKE_ASSETS_DIR) + "/resources");
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->width(), 2);
    EXPECT_EQ(quad->PixelAt(1, 0), Color(0, 1, 0, 1));  // rows from the top
    EXPECT_EQ(quad->PixelAt(1, 1).a, 0.0f);
    EXPECT_EQ(escape, nullptr);  // names stay inside the sprite folder
}

}  // namespace
