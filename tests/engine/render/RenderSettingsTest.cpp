// The "render" section of a scene's settings: sky, ambient and fog, read strictly.

#include "engine/data/SceneManager.h"
#include "engine/render/RenderSettings.h"
#include "tests/engine/render/RenderFixture.h"

using namespace engine;

namespace {

// Loads small scene files and checks the render settings that result, including the fog and
// ambient values worked out from them. Load wraps one "render" section in a scene without objects,
// writes it to the scratch folder and hands it to the scene manager; tests that need a whole scene
// call LoadSceneFile themselves. Results are read through RenderSettings::Current(), which refers
// to the render system's own settings, so they can be read only after the load.
class RenderSettingsTest : public test::RenderTest {
protected:
    bool Load(const std::string& settings, std::string* error = nullptr) {
        // The section is pasted in as raw JSON, so it may be any value, even the array that one
        // bad case uses. The file is always RenderSettings.json, the name the errors must contain.
        std::string json = R"({"settings": {"render": )" + settings + R"(}, "objects": []})";
        return t.scenes->LoadSceneFile(WriteScene(json, "RenderSettings"), "RenderSettings", error);
    }
};

TEST_F(RenderSettingsTest, NightSceneHasADarkSkyAndFog) {
    std::string file = std::string(OVERTAKE_TEST_DATA_DIR) + "/render/NightSettings.json";
    std::string error;
    ASSERT_TRUE(t.scenes->LoadSceneFile(file, "Night", &error)) << error;
    const RenderSettings& s = RenderSettings::Current();
    // Compares addresses, not values: both ways in lead to one object.
    EXPECT_EQ(&s, &render->settings());
    EXPECT_EQ(s.skyColor, (Color{0.02f, 0.03f, 0.08f, 1.0f}));
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogMode, FogMode::Linear);
    EXPECT_FLOAT_EQ(s.fogEndDistance, 120.0f);
    EXPECT_NEAR(s.ambientColor.r, 0x20 / 255.0f, 1e-6f);  // "#202838"
    // The factor goes from 0 (no fog) to 1 (full fog) and is held in that range. Unclamped,
    // distance 5 would give (5 - 10) / 110, below 0, and 500 would give about 4.45.
    EXPECT_FLOAT_EQ(s.FogFactor(5.0f), 0.0f);             // before the start
    EXPECT_FLOAT_EQ(s.FogFactor(65.0f), 0.5f);            // halfway from 10 to 120
    EXPECT_FLOAT_EQ(s.FogFactor(500.0f), 1.0f);

    // The next scene without the section starts from the defaults: nothing carries over.
    ASSERT_TRUE(t.scenes->LoadSceneFile(WriteScene(R"({"objects": []})", "Plain"), "Plain", &error)) << error;
    EXPECT_FALSE(RenderSettings::Current().fog);
    EXPECT_EQ(RenderSettings::Current().skyColor, RenderSettings{}.skyColor);
}

TEST_F(RenderSettingsTest, ExponentialFogAndAmbientIntensity) {
    ASSERT_TRUE(Load(R"({"fog": true, "fogMode": "Exponential", "fogDensity": 0.02, "ambientColor": [0.5, 0.4, 0.2], "ambientIntensity": 0.5})"));
    const RenderSettings& s = RenderSettings::Current();
    // Density times distance is 0.02 x 50 = 1, so the factor is 1 - 1/e, about 0.632.
    EXPECT_NEAR(s.FogFactor(50.0f), 1.0f - std::exp(-1.0f), 1e-5f);
    // The intensity scales red, green and blue by 0.5 but leaves alpha at 1.
    EXPECT_EQ(s.Ambient(), (Color{0.25f, 0.2f, 0.1f, 1.0f}));
}

TEST_F(RenderSettingsTest, BadValuesFailTheLoadNamingTheField) {
    // Two rows are less plain: "#12345" has one digit too few, and an end distance of 20 before a
    // start of 50 is blamed on the end field. For an unknown field the error names the section,
    // with the field in the reason.
    struct Case {
        const char* section;
        const char* field;   // named in the error
        const char* reason;  // also in the error
    } cases[] = {
        {R"({"skyColor": "blue"})", "settings.render.skyColor", "expected a colour"},
        {R"({"fogColor": [1, 0]})", "settings.render.fogColor", "a colour [r, g, b, a]"},
        {R"({"ambientColor": "#12345"})", "settings.render.ambientColor", "expected a colour"},
        {R"({"fog": "yes"})", "settings.render.fog", "expected true or false"},
        {R"({"fogMode": "Thick"})", "settings.render.fogMode", "one of: Linear, Exponential, ExponentialSquared"},
        {R"({"fogDensity": -1})", "settings.render.fogDensity", "0 or more"},
        {R"({"fogStartDistance": 50, "fogEndDistance": 20})", "settings.render.fogEndDistance", "greater than fogStartDistance"},
        {R"({"skyColour": [0, 0, 0]})", "settings.render", "unknown field skyColour"},
        {R"([1, 2])", "settings.render", "expected an object of fields"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        // Written straight into the live settings, and again for each row, so that every failed
        // load is checked against a known value.
        RenderSettings::Current().skyColor = Color::Red();  // must survive a failed load
        std::string error;
        EXPECT_FALSE(Load(c.section, &error));
        EXPECT_NE(error.find("RenderSettings.json"), std::string::npos) << error;
        EXPECT_NE(error.find(std::string("field ") + c.field), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(RenderSettings::Current().skyColor, Color::Red());
    }
}

}  // namespace
