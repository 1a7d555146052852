/*
 * Declares the module's OpenGL calls as function pointers driven by one macro list: the header
 * expands it to extern declarations, and the source file expands it again to definitions and to
 * the loader. Load must succeed before a call such as gl::Clear is made, since the pointers start
 * out null. Beside the table sit a GLES flag and a context counter; an owner of GL objects can
 * store ContextId() when it creates them and ask ContextAlive() before deleting, as UiRenderer
 * does.
 */
#pragma once
// Internal to the render module: the GL entry points we use, loaded through SDL
// at context creation so the same code runs on desktop GL 3.3 and GLES 3.0.
#include <GL/glcorearb.h>

#include <cstdint>

// Each entry pairs a pointer type from glcorearb.h with the function's name without its gl prefix,
// which Load puts back: Clear is looked up as glClear. Adding an entry is enough to declare,
// define and load it, but also makes it mandatory, because Load gives up at the first address it
// cannot get. A new entry therefore has to exist in both GL 3.3 and GLES 3.0. The backslashes join
// the list into one line, so a // comment inside it would swallow the entries that follow.
#define KESTRO_GL_FUNCTIONS(X)                                                   \
    X(PFNGLGETSTRINGPROC, GetString)                                             \
    X(PFNGLGETERRORPROC, GetError)                                               \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                         \
    X(PFNGLCLEARPROC, Clear)                                                     \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                           \
    X(PFNGLVIEWPORTPROC, Viewport)                                               \
    X(PFNGLSCISSORPROC, Scissor)                                                 \
    X(PFNGLENABLEPROC, Enable)                                                   \
    X(PFNGLDISABLEPROC, Disable)                                                 \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                             \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                             \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                             \
    X(PFNGLCULLFACEPROC, CullFace)                                               \
    X(PFNGLFRONTFACEPROC, FrontFace)                                             \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                 \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                 \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                           \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                           \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                           \
    X(PFNGLBUFFERDATAPROC, BufferData)                                           \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                     \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                 \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                       \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                           \
    X(PFNGLCREATESHADERPROC, CreateShader)                                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                     \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                         \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                               \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                       \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                     \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                             \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                     \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                           \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                           \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                             \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                             \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                             \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                             \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                             \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                           \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                               \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                               \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                         \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                         \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                     \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                           \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                     \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                     \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                   \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                         \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                 \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                       \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                   \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                           \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                 \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                           \
    X(PFNGLFINISHPROC, Finish)

namespace engine::gl {

// The extern keeps this a declaration, so many source files can include the header while
// gl_functions.cpp holds the single definition of each pointer.
#define KESTRO_DECLARE_GL(type, name) extern type name;
// The first entry becomes "extern PFNGLGETSTRINGPROC GetString;". Inside engine::gl these short
// names stay apart from global ones.
KESTRO_GL_FUNCTIONS(KESTRO_DECLARE_GL)
#undef KESTRO_DECLARE_GL

// Fills the table from `get_address`; returns the name of the first missing
// entry point, or nullptr when all were found.
const char* Load(void* (*get_address)(const char*));

// True on a GLES context: shaders then get the "300 es" version line.
bool IsEmbedded();
// Only stores the flag, which is false until set; Load neither reads nor changes it.
void SetEmbedded(bool embedded);

// Bumped every time a context is made; GPU objects remember the id they were made
// under, so a stale handle from a previous context is dropped instead of deleted.
std::uint64_t ContextId();
// Call once for each new context, before GL objects are created under it, so that they record the
// new id.
void BeginContext();
// Marks the context gone but leaves the id as it is, so ContextAlive is false for every id until
// the next BeginContext. Owners destroyed after this that check it skip their delete calls.
void EndContext();
// True only for the current id while its context lives: after a second BeginContext, id 1 gives
// false and id 2 gives true.
bool ContextAlive(std::uint64_t id);

}  // namespace engine::gl
