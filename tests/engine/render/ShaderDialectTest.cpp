// The renderer's shaders build as GLSL 3.30 core and as GLSL ES 3.00 (phones): each dialect in
// a context of its own kind. Skips without a display or without a context of that kind.

#include "engine/platform/GlApi.h"
#include "engine/render/detail/GlProgram.h"
#include "engine/render/detail/Shaders.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Each case opens a hidden window with a context of its kind, loads the GL entry points, builds
// the programs and tears it all down before the next case. A kind this machine cannot provide is
// passed over, so the test can pass having checked one dialect only.
TEST(ShaderDialect, ShadersBuildAsDesktopGlslAndAsGlslEs) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display: " << SDL_GetError();
    struct Case {
        bool es;
        int profile, major, minor;
    } cases[] = {{false, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {true, SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
    // Counts the contexts the shaders were tried in, not the builds that succeeded: a failed build
    // is reported by its own EXPECT.
    int built = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.es ? "GLSL ES 3.00" : "GLSL 3.30 core");
        // SDL keeps these attributes between windows and reads them at creation, so each case sets
        // all four before making its window.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, c.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, c.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, c.minor);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
        SDL_Window* window = SDL_CreateWindow("shaders", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        // Without a window the context stays null too, and the clean-up below tests each on its
        // own.
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        if (context && gl::Load(SDL_GL_GetProcAddress)) {
            std::string error;
            const char* prelude = gl::ShaderPrelude(c.es);
            {
                // The programs live in an inner block so that they are destroyed while their
                // context exists and the entry points are loaded.
                GlProgram lit, litFull, litMatteFull, litFlatFull, batch, shadow, sky, particles;
                // EXPECT rather than ASSERT: an early return here would leave the context, the
                // window and the video subsystem open.
                EXPECT_TRUE(lit.Build(shaders::kLitVertex, shaders::kLitFragment, &error, prelude)) << error;
                // Every optional part at once: texture, shadow look-up, the most local lights, in
                // each look (glossy, matte, flat).
                const std::string full = prelude + shaders::LitDefines(shaders::kLitVariants - 1);
                EXPECT_TRUE(litFull.Build(shaders::kLitVertex, shaders::kLitFragment, &error, full.c_str())) << error;
                // Variants are numbered look by look, kLitLookStep to each, so the last number of
                // a look has its other parts at their highest. With a step of 100, flat would end
                // at 99 and matte at 199.
                const std::string matteFull = prelude + shaders::LitDefines(2 * shaders::kLitLookStep - 1);
                EXPECT_TRUE(litMatteFull.Build(shaders::kLitVertex, shaders::kLitFragment, &error, matteFull.c_str())) << error;
                const std::string flatFull = prelude + shaders::LitDefines(shaders::kLitLookStep - 1);
                EXPECT_TRUE(litFlatFull.Build(shaders::kLitVertex, shaders::kLitFragment, &error, flatFull.c_str())) << error;
                EXPECT_TRUE(sky.Build(shaders::kSkyVertex, shaders::kSkyFragment, &error, prelude)) << error;
                EXPECT_TRUE(particles.Build(shaders::kParticleVertex, shaders::kParticleFragment, &error, prelude)) << error;
                EXPECT_TRUE(batch.Build(shaders::kBatchVertex, shaders::kBatchFragment, &error, prelude)) << error;
                EXPECT_TRUE(shadow.Build(shaders::kShadowVertex, shaders::kShadowFragment, &error, prelude)) << error;
            }
            gl::Unload();
            ++built;
        }
        // Outside the branch above, so a context whose entry points failed to load is deleted as
        // well.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
    // Comes before the skip, which returns from the test.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (built == 0) GTEST_SKIP() << "no OpenGL context of either kind";
}

// Every combination of the lit shader's parts is a variant of its own that says what it holds.
TEST(ShaderDialect, EachLitVariantNamesItsOwnParts) {
    std::vector<bool> seen(shaders::kLitVariants, false);
    // Looks and fog modes are counts, so their loops stop short of them; the light limits are
    // included, since zero lights is a case too.
    for (int look = 0; look < shaders::kLitLooks; ++look)
    for (int textured = 0; textured < 2; ++textured)
        for (int shadowed = 0; shadowed < 2; ++shadowed)
            for (int local = 0; local <= shaders::kLitMaxLocalLights; ++local)
                for (int directional = 0; directional <= shaders::kLitMaxDirectionalLights; ++directional)
                    for (int fog = 0; fog < shaders::kLitFogModes; ++fog) {
                        const int v = shaders::LitVariant(textured, shadowed, local, directional, fog, look);
                        // These two must stop the test, because the number indexes the vector
                        // next.
                        ASSERT_GE(v, 0);
                        ASSERT_LT(v, shaders::kLitVariants);
                        EXPECT_FALSE(seen[static_cast<size_t>(v)]) << v;
                        seen[static_cast<size_t>(v)] = true;
                        // Reads each part back out of the number; texture and shadow are checked
                        // through the defines instead.
                        EXPECT_EQ(shaders::LitLocalLights(v), local) << v;
                        EXPECT_EQ(shaders::LitDirectionalLights(v), directional) << v;
                        EXPECT_EQ(shaders::LitFog(v), fog) << v;
                        EXPECT_EQ(shaders::LitLook(v), look) << v;
                        const std::string defines = shaders::LitDefines(v);
                        EXPECT_EQ(defines.find("LIT_TEXTURED") != std::string::npos, textured == 1) << defines;
                        EXPECT_EQ(defines.find("LIT_SHADOWED") != std::string::npos, shadowed == 1) << defines;
                        // Look 0 has neither define, look 1 has LIT_LOOK alone and look 2 has
                        // both.
                        EXPECT_EQ(defines.find("LIT_LOOK") != std::string::npos, look > 0) << defines;
                        EXPECT_EQ(defines.find("LIT_GLOSSY") != std::string::npos, look == 2) << defines;
                    }
}

}  // namespace
