// UI scene data: strict reading of click bindings and sprite names, and bindings in clones.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/engine/ui/UiTestComponents.h"

using namespace engine;
using test::UiTestProbe;

namespace {

// Scenes go through the fixture's Load, which writes the JSON to a temporary file and reads it
// back with the scene manager, so the checks cover the same route as a scene file.
class UiDataTest : public test::UiTest {};

/// A scene whose button has the given bindings and image.
std::string ButtonScene(const std::string& binding, const std::string& image = R"({"type": "Image"})") {
    // Both arguments are pasted in as raw JSON: the image goes just before the Button in one
    // component list, and the binding goes inside the onClick brackets, so an empty binding gives
    // an empty list. Logic carries the probe and Empty carries nothing, which gives the bad
    // bindings one target that fits and one that lacks the component.
    return R"({"objects": [
      {"name": "Logic", "components": [{"type": "UiTestProbe"}]},
      {"name": "Empty"},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Button", "components": [)" + image + R"(, {"type": "Button", "onClick": [)" + binding + R"(]}]}]}]})";
}

// Each row breaks one thing in a binding, and the loader must answer with the object's path, the
// exact field and a reason. A fault in the binding's shape is reported at the entry itself,
// Button.onClick[0], while a bad value is reported at its key, such as Button.onClick[0].target.
TEST_F(UiDataTest, BadBindingsAreLoadErrorsNamingTheField) {
    struct Case {
        std::string binding;
        std::string fragment;  // in the error, after the field path
        std::string field;
    } cases[] = {
        {R"({"target": "Logic", "component": "UiTestProbe", "method": "Explode"})",
         "has no message \"Explode\" (it has: Add, Count, Say, Show)", "Button.onClick[0].method"},
        {R"({"target": "Logic", "component": "Nope", "method": "Count"})", "unknown component type \"Nope\"",
         "Button.onClick[0].method"},
        {R"({"target": "Logic", "component": "UiTestProbe", "method": "Add"})",
         "UiTestProbe.Add takes an argument; the binding gives none", "Button.onClick[0].method"},
        {R"({"target": "Logic", "component": "UiTestProbe", "method": "Count", "argument": 3})",
         "UiTestProbe.Count takes no argument", "Button.onClick[0].method"},
        {R"({"target": "Ghost", "component": "UiTestProbe", "method": "Count"})",
         "reference \"Ghost\" names no object", "Button.onClick[0].target"},
        {R"({"target": "Empty", "component": "UiTestProbe", "method": "Count"})",
         "object Empty has no UiTestProbe component", "Button.onClick[0].target"},
        {R"({"target": "Logic", "component": "UiTestProbe", "method": "Add", "argument": [1, 2]})",
         "expected true/false, a number, a string", "Button.onClick[0].argument"},
        {R"({"target": "Logic", "component": "UiTestProbe", "method": "Show", "argument": {"object": "Ghost"}})",
         "reference \"Ghost\" names no object", "Button.onClick[0].argument"},
        {R"({"target": "Empty", "component": "SceneObject", "method": "Destroy", "argument": true})",
         "offers only \"SetActive\"", "Button.onClick[0].method"},
        {R"({"target": "Logic", "component": "UiTestProbe", "methd": "Count"})", "unknown key \"methd\"",
         "Button.onClick[0]"},
        {R"("Logic.Count")", "expected a binding", "Button.onClick[0]"},
    };
    // All rows share one world, so every load has to fail completely, or objects left by one row
    // would spoil the Canvas check of the next.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Load(ButtonScene(c.binding), &error)) << c.binding;
        EXPECT_NE(error.find("object Canvas/Button: field " + c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        EXPECT_EQ(Find("Canvas"), nullptr) << "nothing half-built for " << c.binding;
    }
}

// A sprite name is checked while the scene loads, so a misspelt picture stops the load instead of
// showing up later as a missing image.
TEST_F(UiDataTest, SpriteNamesMustNameAPicture) {
    std::string error;
    EXPECT_FALSE(Load(ButtonScene("", R"({"type": "Image", "sprite": "ui/nope"})"), &error));
    EXPECT_NE(error.find("field Image.sprite: no sprite asset named \"ui/nope\""), std::string::npos) << error;
    // ui/round exists, so the refusal comes from the suffix: two digits do not make a colour,
    // while the eight digits used below do.
    EXPECT_FALSE(Load(ButtonScene("", R"({"type": "Image", "sprite": "ui/round#12"})"), &error));
    EXPECT_NE(error.find("no sprite asset named \"ui/round#12\""), std::string::npos) << error;
    // A name that climbs out with ".." is refused too; only the refusal is checked here, not its
    // wording.
    EXPECT_FALSE(Load(ButtonScene("", R"({"type": "Image", "sprite": "../scenes/build"})"), &error));
    LoadOrFail(ButtonScene("", R"({"type": "Image", "sprite": "ui/round#ff000080", "imageType": "Sliced"})"));
    EXPECT_EQ(Get<Image>("Canvas/Button")->imageType, ImageType::Sliced);
}

// The card holds both the probe and the button that calls it, and a second binding points at Logic
// outside the card. Cloning the card therefore tests both kinds of reference in one click.
TEST_F(UiDataTest, ClonedButtonsCallIntoTheirOwnCopy) {
    LoadOrFail(R"({"objects": [
      {"name": "Logic", "components": [{"type": "UiTestProbe"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Card", "components": [{"type": "UiTestProbe"}], "children": [
          {"name": "Button", "components": [{"type": "Image"}, {"type": "Button", "onClick": [
            {"target": "Canvas/Card", "component": "UiTestProbe", "method": "Count"},
            {"target": "Logic", "component": "UiTestProbe", "method": "Add", "argument": 1}]}]}]}]}]})");
    SceneObject* card = Find("Canvas/Card");
    // The copy becomes another child of Canvas beside the original, so the test reaches its button
    // through the returned pointer and not by a path lookup.
    SceneObject* copy = t.world.Instantiate(*card, &Find("Canvas")->transform());
    copy->transform().GetChild(0)->sceneObject().GetComponent<Button>()->Click();
    EXPECT_EQ(copy->GetComponent<UiTestProbe>()->count, 1);  // inside the clone: remapped
    EXPECT_EQ(card->GetComponent<UiTestProbe>()->count, 0);
    EXPECT_EQ(Get<UiTestProbe>("Logic")->total, 1);          // outside it: the same target
}

}  // namespace
