/*
 * Declares, inside quill::fw::ext, one function-pointer variable for each OpenGL extension entry
 * point the program calls, all generated from a single X-macro list. QUILL_GL_EXTENSION_FUNCTIONS
 * takes a macro X and applies it to every (pointer type, GL name) pair. The pointer types are the
 * PFN typedefs of GL/glext.h, so each variable has exactly the signature that extension defines.
 * Because the variables sit in a namespace, calls read ext::glBindFramebufferEXT and do not clash
 * with any global prototype of the same name. Adding an entry point takes one new X(...) line, and
 * the declaration below picks it up with no further edits.
 */
#pragma once
// Extension entry points, resolved by name once a context exists. A name that
// glXGetProcAddressARB resolves is non-null even when the driver lacks the
// function, so the extension check at start-up is the only gate: call these
// only after it passed.
#include <GL/gl.h>
#include <GL/glext.h>

// X(type, name) for every entry point the program calls through ext::.
#define QUILL_GL_EXTENSION_FUNCTIONS(X)                                   \
  X(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT)                    \
  X(PFNGLDELETEFRAMEBUFFERSEXTPROC, glDeleteFramebuffersEXT)              \
  X(PFNGLBINDFRAMEBUFFEREXTPROC, glBindFramebufferEXT)                    \
  X(PFNGLFRAMEBUFFERTEXTURE2DEXTPROC, glFramebufferTexture2DEXT)          \
  X(PFNGLGENRENDERBUFFERSEXTPROC, glGenRenderbuffersEXT)                  \
  X(PFNGLDELETERENDERBUFFERSEXTPROC, glDeleteRenderbuffersEXT)            \
  X(PFNGLBINDRENDERBUFFEREXTPROC, glBindRenderbufferEXT)                  \
  X(PFNGLRENDERBUFFERSTORAGEEXTPROC, glRenderbufferStorageEXT)            \
  X(PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC, glFramebufferRenderbufferEXT)    \
  X(PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC, glCheckFramebufferStatusEXT)      \
  X(PFNGLGENERATEMIPMAPEXTPROC, glGenerateMipmapEXT)                      \
  X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB)                        \
  X(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB)            \
  X(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB)                    \
  X(PFNGLBLENDEQUATIONEXTPROC, glBlendEquationEXT)                        \
  X(PFNGLCREATESHADEROBJECTARBPROC, glCreateShaderObjectARB)              \
  X(PFNGLSHADERSOURCEARBPROC, glShaderSourceARB)                          \
  X(PFNGLCOMPILESHADERARBPROC, glCompileShaderARB)                        \
  X(PFNGLGETOBJECTPARAMETERIVARBPROC, glGetObjectParameterivARB)          \
  X(PFNGLGETINFOLOGARBPROC, glGetInfoLogARB)                              \
  X(PFNGLDELETEOBJECTARBPROC, glDeleteObjectARB)                          \
  X(PFNGLCREATEPROGRAMOBJECTARBPROC, glCreateProgramObjectARB)            \
  X(PFNGLATTACHOBJECTARBPROC, glAttachObjectARB)                          \
  X(PFNGLLINKPROGRAMARBPROC, glLinkProgramARB)                            \
  X(PFNGLUSEPROGRAMOBJECTARBPROC, glUseProgramObjectARB)                  \
  X(PFNGLGETUNIFORMLOCATIONARBPROC, glGetUniformLocationARB)              \
  X(PFNGLGETACTIVEUNIFORMARBPROC, glGetActiveUniformARB)                  \
  X(PFNGLGETACTIVEATTRIBARBPROC, glGetActiveAttribARB)                    \
  X(PFNGLGETATTRIBLOCATIONARBPROC, glGetAttribLocationARB)                \
  X(PFNGLUNIFORM1FARBPROC, glUniform1fARB)                                \
  X(PFNGLUNIFORM2FARBPROC, glUniform2fARB)                                \
  X(PFNGLUNIFORM3FARBPROC, glUniform3fARB)                                \
  X(PFNGLUNIFORM4FARBPROC, glUniform4fARB)                                \
  X(PFNGLUNIFORM1IARBPROC, glUniform1iARB)                                \
  X(PFNGLUNIFORM1FVARBPROC, glUniform1fvARB)                              \
  X(PFNGLUNIFORM2FVARBPROC, glUniform2fvARB)                              \
  X(PFNGLUNIFORM3FVARBPROC, glUniform3fvARB)                              \
  X(PFNGLUNIFORM4FVARBPROC, glUniform4fvARB)                              \
  X(PFNGLUNIFORM1IVARBPROC, glUniform1ivARB)                              \
  X(PFNGLUNIFORMMATRIX2FVARBPROC, glUniformMatrix2fvARB)                  \
  X(PFNGLUNIFORMMATRIX3FVARBPROC, glUniformMatrix3fvARB)                  \
  X(PFNGLUNIFORMMATRIX4FVARBPROC, glUniformMatrix4fvARB)                  \
  X(PFNGLGETUNIFORMFVARBPROC, glGetUniformfvARB)                          \
  X(PFNGLGETUNIFORMIVARBPROC, glGetUniformivARB)                          \
  X(PFNGLVERTEXATTRIB1SARBPROC, glVertexAttrib1sARB)                      \
  X(PFNGLVERTEXATTRIB2SARBPROC, glVertexAttrib2sARB)                      \
  X(PFNGLVERTEXATTRIB3SARBPROC, glVertexAttrib3sARB)                      \
  X(PFNGLVERTEXATTRIB4SARBPROC, glVertexAttrib4sARB)                      \
  X(PFNGLVERTEXATTRIB1FARBPROC, glVertexAttrib1fARB)                      \
  X(PFNGLVERTEXATTRIB2FARBPROC, glVertexAttrib2fARB)                      \
  X(PFNGLVERTEXATTRIB3FARBPROC, glVertexAttrib3fARB)                      \
  X(PFNGLVERTEXATTRIB4FARBPROC, glVertexAttrib4fARB)                      \
  X(PFNGLVERTEXATTRIB1DARBPROC, glVertexAttrib1dARB)                      \
  X(PFNGLVERTEXATTRIB2DARBPROC, glVertexAttrib2dARB)                      \
  X(PFNGLVERTEXATTRIB3DARBPROC, glVertexAttrib3dARB)                      \
  X(PFNGLVERTEXATTRIB4DARBPROC, glVertexAttrib4dARB)

namespace quill::fw::ext {

// Expands one pair into a declaration only: X(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT)
// becomes extern PFNGLGENFRAMEBUFFERSEXTPROC glGenFramebuffersEXT; so any number of files can
// include the header. The program links only if each used name is defined exactly once in one
// translation unit.
#define QUILL_DECLARE_GL_EXTENSION(type, name) extern type name;
// Runs the list through the declaring macro, giving one extern declaration per entry inside
// namespace ext. The helper is undefined straight after, so its name does not leak into files that
// include this header. The list macro itself stays defined, so another expansion can reuse the
// same pairs.
QUILL_GL_EXTENSION_FUNCTIONS(QUILL_DECLARE_GL_EXTENSION)
#undef QUILL_DECLARE_GL_EXTENSION

}  // namespace quill::fw::ext

namespace quill::fw {

// Resolves every entry point above; needs a current context.
void loadExtensions();

}  // namespace quill::fw
