#pragma once
// GlApi: the OpenGL entry points the renderer uses, loaded at run time through the
// platform's lookup (the window passes it in) into a table of our own (no loader library,
// nothing linked statically against a GL version). Only functions common to OpenGL 3.3 core
// and OpenGL ES 3.0 are listed, so the same renderer code runs on desktops, phones and WebGL2.
//
// For the render layer and the platform: call as gl::Clear(...), gl::DrawElements(...).

#if defined(__ANDROID__) || defined(OVERTAKE_GLES)
#include <GLES3/gl3.h>
#define OVERTAKE_GL_ES 1
#else
#include <GL/glcorearb.h>
#define OVERTAKE_GL_ES 0
#endif

#include <string>

// X(function pointer type, name without the "gl" prefix)
#define OVERTAKE_GL_FUNCTIONS(X)                                         \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                             \
    X(PFNGLATTACHSHADERPROC, AttachShader)                               \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                   \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                   \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                         \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                         \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                     \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                                   \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)           \
    X(PFNGLCLEARPROC, Clear)                                             \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                   \
    X(PFNGLCOLORMASKPROC, ColorMask)                                     \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                             \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                               \
    X(PFNGLCULLFACEPROC, CullFace)                                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                   \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                             \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                               \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                           \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                   \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                     \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                     \
    X(PFNGLDISABLEPROC, Disable)                                         \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                   \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                 \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                 \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                               \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)             \
    X(PFNGLENABLEPROC, Enable)                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)         \
    X(PFNGLFINISHPROC, Finish)                                           \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)         \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)               \
    X(PFNGLFRONTFACEPROC, FrontFace)                                     \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                   \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                         \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                 \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                         \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                           \
    X(PFNGLGETERRORPROC, GetError)                                       \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                 \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                               \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                 \
    X(PFNGLGETSTRINGPROC, GetString)                                     \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                 \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                 \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                             \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                   \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                   \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                 \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample) \
    X(PFNGLSCISSORPROC, Scissor)                                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                               \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                   \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                             \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                     \
    X(PFNGLUNIFORM1FVPROC, Uniform1fv)                                   \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                     \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                   \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                     \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                   \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                       \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                       \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                   \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                 \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                 \
    X(PFNGLVIEWPORTPROC, Viewport)

// Entry points a context may lack (Load leaves them null); callers check before calling.
//   ReleaseShaderCompiler  lets the driver free its shader compiler until the next compile
#define OVERTAKE_GL_OPTIONAL_FUNCTIONS(X) X(PFNGLRELEASESHADERCOMPILERPROC, ReleaseShaderCompiler)

namespace engine::gl {

#define OVERTAKE_GL_DECLARE(type, name) extern type name;
OVERTAKE_GL_FUNCTIONS(OVERTAKE_GL_DECLARE)
OVERTAKE_GL_OPTIONAL_FUNCTIONS(OVERTAKE_GL_DECLARE)
#undef OVERTAKE_GL_DECLARE

/// Finds one entry point by its full name ("glClear") in the current context; null if absent.
using ProcAddressLookup = void* (*)(const char* name);

/// Fills the table from the current context through lookup. False, with the names that are
/// missing in *missing, when any entry point cannot be found.
bool Load(ProcAddressLookup lookup, std::string* missing = nullptr);
/// Clears the table (the context is gone).
void Unload();
/// True between a successful Load and Unload: a context is current and the table is filled.
bool Ready();
/// Grows every time a context is loaded, so GL objects made for an older context are known
/// to be stale (textures re-upload instead of using dead names).
unsigned Generation();

/// "#version 330 core" on desktops, "#version 300 es" plus default precisions on GLES.
const char* ShaderPrelude();
/// The prelude of one dialect (tests build the shaders as GLSL ES on a desktop too).
const char* ShaderPrelude(bool es);

}  // namespace engine::gl
