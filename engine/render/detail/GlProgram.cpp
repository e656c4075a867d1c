/*
 * Turns shader source pairs into linked GL programs and answers uniform lookups by name. Building
 * compiles the vertex stage, then the fragment stage, then links; the first failing step deletes
 * the GL objects made so far and passes its log to the caller. Uniform lookups need a successful
 * build first and ask the driver once per name.
 */
#include "engine/render/detail/GlProgram.h"

#include <vector>

namespace engine {

namespace {
GLuint Compile(GLenum stage, const char* prelude, const char* source, std::string* error) {
    GLuint shader = gl::CreateShader(stage);
    // GL joins the strings in order, so the prelude with its #version line comes before all other
    // source.
    const char* parts[2] = {prelude, source};
    gl::ShaderSource(shader, 2, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The length counts the closing zero; 0 or 1 means no log, and the single zeroed byte then
        // reads as an empty string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        gl::GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (program_ && gl::Ready()) gl::DeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error, const char* prelude) {
    if (!prelude) prelude = gl::ShaderPrelude();
    GLuint vs = Compile(GL_VERTEX_SHADER, prelude, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prelude, fragmentSource, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return false;
    }
    program_ = gl::CreateProgram();
    gl::AttachShader(program_, vs);
    gl::AttachShader(program_, fs);
    gl::LinkProgram(program_);
    // An attached shader is only marked for deletion, so the linked program keeps working.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        gl::GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        gl::GetProgramInfoLog(program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string("link: ") + log.data();
        gl::DeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = gl::GetUniformLocation(program_, name);
    // A location of -1 is cached too, so a dropped uniform costs one driver query.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
