#pragma once
// GlProgram: a linked vertex + fragment shader pair with its uniform locations cached by name.

#include "engine/platform/GlApi.h"

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles both stages behind a prelude (the #version line; gl::ShaderPrelude() by default)
    /// and links; false with the log in *error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error, const char* prelude = nullptr);
    void Use() const { gl::UseProgram(program_); }
    /// Location of a uniform (-1 when the linker dropped it; GL ignores -1).
    GLint Uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
