/*
 * Hands a capture request to the current world's render system, which draws and writes the image;
 * with no world or no such system it logs an error and returns false.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {

bool Screenshot::Capture(const std::string& file) {
    World* world = World::Current();
    RenderSystem* rs = world ? world->GetSystem<RenderSystem>() : nullptr;
    if (!rs) {
        Log::Error("Screenshot: the current world has no render system");
        return false;
    }
    return rs->CaptureScreenshot(file);
}

}  // namespace engine
