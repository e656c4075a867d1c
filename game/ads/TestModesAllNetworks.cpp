/*
 * Chooses between a test id and a configured id, and opens a scene from a button. IdFor is static
 * and takes the switch as a pointer, so the result of a failed lookup can be passed straight in.
 */
#include "game/ads/TestModesAllNetworks.h"

#include "engine/data/Reflect.h"
#include "engine/data/SceneManager.h"

using namespace engine;

void TestModesAllNetworks::OpenRewardedScene() { SceneManager::LoadScene(2); }

std::string TestModesAllNetworks::IdFor(const TestModesAllNetworks* modes, const char* testId, const std::string& configured) {
    // The conditional binds last, so the whole || expression is its test.
    return !modes || modes->isTestAdds ? std::string(testId) : configured;
}

void TestModesAllNetworks::Reflect(TypeBuilder<TestModesAllNetworks>& t) {
    t.Field("isTestAdds", &TestModesAllNetworks::isTestAdds);
    t.Field("NetCMediationTest", &TestModesAllNetworks::NetCMediationTest);
    t.Message("OpenRewardedScene", &TestModesAllNetworks::OpenRewardedScene);
}

OVERTAKE_REGISTER_COMPONENT(TestModesAllNetworks)
