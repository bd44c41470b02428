/*
 * Defines a null function pointer for each entry of the extension list, and loadExtensions fills
 * them all by name through glXGetProcAddressARB.
 */
#include "framework/glext.hpp"

#include <GL/glx.h>

namespace quill::fw::ext {

#define QUILL_DEFINE_GL_EXTENSION(type, name) type name = nullptr;
QUILL_GL_EXTENSION_FUNCTIONS(QUILL_DEFINE_GL_EXTENSION)
#undef QUILL_DEFINE_GL_EXTENSION

}  // namespace quill::fw::ext

namespace quill::fw {

void loadExtensions() {
#define QUILL_RESOLVE_GL_EXTENSION(type, name) \
  ext::name = reinterpret_cast<type>(          \
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(#name)));
  // #name spells the pointer's own identifier, so each entry must carry the exact GL entry-point
  // name.
  QUILL_GL_EXTENSION_FUNCTIONS(QUILL_RESOLVE_GL_EXTENSION)
#undef QUILL_RESOLVE_GL_EXTENSION
}

}  // namespace quill::fw
