// Fuzzes the scene loader: any bytes as a scene file either load (and the scene then runs two
// frames with every engine system and the game's components) or are refused naming the file.
// One world serves every input (setting up physics costs more than most loads); after each
// input every object is destroyed, those kept across scene loads included.

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TestWorld.h"

#include <cstdint>
#include <string>

namespace {

test::TestWorld& World() {
    static test::TestWorld t;
    return t;
}

}  // namespace

void fuzz::SceneInit() {
    fuzz::QuietLog();
    // The project's build list, so that a scene may name one of its scenes as its base.
    World().scenes->LoadBuildList(std::string(OVERTAKE_ASSETS_DIR) + "/scenes");
}

void fuzz::SceneOne(const uint8_t* data, size_t size) {
    const std::filesystem::path file = fuzz::Scratch() / "scenes" / "Fuzz.json";
    fuzz::WriteFile(file, data, size);
    test::TestWorld& t = World();
    t.world.MakeCurrent();
    std::string error;
    if (t.scenes->LoadSceneFile(file.string(), "Fuzz", &error)) {
        t.Frames(2);
    } else if (error.find("Fuzz.json") == std::string::npos) {
        fuzz::Broken("a refusal that does not name the file: " + error);
    }
    for (engine::SceneObject* root : t.world.RootObjects()) t.world.DestroyImmediate(root);
}

OVERTAKE_FUZZ_TARGET(fuzz::SceneInit, fuzz::SceneOne)
