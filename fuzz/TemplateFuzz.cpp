// Fuzzes the template loader and the cloner: any bytes as a template file either load (and
// the template is instantiated twice, once from a clone, and one frame runs) or are refused.
// The project's own resource folders sit beside it, so that it may name their templates.

#include "engine/data/Resources.h"
#include "engine/scene/SceneObject.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "tests/support/TestWorld.h"

#include <cstdint>
#include <string>

namespace {

std::filesystem::path ResourceRoot() { return fuzz::Scratch() / "resources"; }

}  // namespace

void fuzz::TemplateInit() {
    fuzz::QuietLog();
    namespace fs = std::filesystem;
    fs::create_directories(ResourceRoot());
    for (const auto& entry : fs::directory_iterator(std::string(OVERTAKE_ASSETS_DIR) + "/resources"))
        if (entry.is_directory() && !fs::exists(ResourceRoot() / entry.path().filename()))
            fs::create_directory_symlink(entry.path(), ResourceRoot() / entry.path().filename());
    engine::Resources::SetRoot(ResourceRoot().string());
}

namespace {

test::TestWorld& World() {
    static test::TestWorld t;  // one world for every input: see SceneFuzz.cpp
    return t;
}

void LoadAndClone() {
    test::TestWorld& t = World();
    t.world.MakeCurrent();
    std::string error;
    engine::SceneObject* root = engine::Resources::LoadTemplate("Fuzz/Thing", &error);
    if (!root) {
        if (error.find("Thing") == std::string::npos) fuzz::Broken("a refusal that does not name the file: " + error);
        return;
    }
    engine::SceneObject* first = t.world.Instantiate(*root);
    if (!first) fuzz::Broken("a loaded template could not be instantiated");
    t.world.Instantiate(*first);
    t.Frames(1);
    for (engine::SceneObject* made : t.world.RootObjects()) t.world.DestroyImmediate(made);
}

}  // namespace

void fuzz::TemplateOne(const uint8_t* data, size_t size) {
    fuzz::WriteFile(ResourceRoot() / "Fuzz" / "Thing.json", data, size);
    LoadAndClone();
    engine::Resources::ClearCache();  // the next input is read afresh
}

OVERTAKE_FUZZ_TARGET(fuzz::TemplateInit, fuzz::TemplateOne)
