/*
 * Expands the header's two function lists to define, load and clear the GL pointers, so an entry
 * added to a list is handled in all three places. Load needs a current context and must succeed
 * before the required functions are called.
 */
#include "engine/platform/GlApi.h"

namespace engine::gl {

#define OVERTAKE_GL_DEFINE(type, name) type name = nullptr;
OVERTAKE_GL_FUNCTIONS(OVERTAKE_GL_DEFINE)
OVERTAKE_GL_OPTIONAL_FUNCTIONS(OVERTAKE_GL_DEFINE)
#undef OVERTAKE_GL_DEFINE

namespace {
bool g_ready = false;
unsigned g_generation = 0;
}  // namespace

// On failure the pointers that were found stay set, but Ready() turns false and the generation
// does not move.
bool Load(ProcAddressLookup lookup, std::string* missing) {
    std::string absent;
// With Clear and Finish absent, the list reads "glClear, glFinish".
#define OVERTAKE_GL_LOAD(type, name)                                                  \
    name = reinterpret_cast<type>(lookup("gl" #name));                 \
    if (!name) absent += (absent.empty() ? "gl" : ", gl") + std::string(#name);
    OVERTAKE_GL_FUNCTIONS(OVERTAKE_GL_LOAD)
#undef OVERTAKE_GL_LOAD
#define OVERTAKE_GL_LOAD_OPTIONAL(type, name) name = reinterpret_cast<type>(lookup("gl" #name));
    OVERTAKE_GL_OPTIONAL_FUNCTIONS(OVERTAKE_GL_LOAD_OPTIONAL)
#undef OVERTAKE_GL_LOAD_OPTIONAL
    if (missing) *missing = absent;
    g_ready = absent.empty();
    // Unload keeps this count, so a reload goes from 1 to 2, never back to 1.
    if (g_ready) ++g_generation;
    return g_ready;
}

void Unload() {
#define OVERTAKE_GL_CLEAR(type, name) name = nullptr;
    OVERTAKE_GL_FUNCTIONS(OVERTAKE_GL_CLEAR)
    OVERTAKE_GL_OPTIONAL_FUNCTIONS(OVERTAKE_GL_CLEAR)
#undef OVERTAKE_GL_CLEAR
    g_ready = false;
}

bool Ready() { return g_ready; }
unsigned Generation() { return g_generation; }

// GLSL wants #version first, so this text must precede the shader's source.
const char* ShaderPrelude(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n"
              : "#version 330 core\n";
}

const char* ShaderPrelude() { return ShaderPrelude(OVERTAKE_GL_ES != 0); }

}  // namespace engine::gl
