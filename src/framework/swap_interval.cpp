/*
 * Picks a GLX swap-control extension from the display's extension string and sets swap interval 1
 * through an entry point fetched at run time. chooseSwapControl is a pure string check;
 * enableVSync does the GLX queries and the call.
 */
#include "framework/swap_interval.hpp"

#include <GL/glx.h>

namespace quill::fw {
namespace {

// Whole-word match in a space-separated list: "GLX_EXT_swap_control_tear" alone does not match
// "GLX_EXT_swap_control", since the next character is not a space; after a partial match the
// search resumes past it.
bool listed(std::string_view words, std::string_view name) {
  std::size_t pos = 0;
  while ((pos = words.find(name, pos)) != std::string_view::npos) {
    const std::size_t end = pos + name.size();
    const bool startOk = pos == 0 || words[pos - 1] == ' ';
    const bool endOk = end == words.size() || words[end] == ' ';
    if (startOk && endOk) return true;
    pos = end;
  }
  return false;
}

template <class F>
F resolve(const char* name) {
  return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace

SwapControl chooseSwapControl(std::string_view glxExtensions) {
  // When several are listed, EXT wins over MESA, and MESA over SGI.
  if (listed(glxExtensions, "GLX_EXT_swap_control")) return SwapControl::Ext;
  if (listed(glxExtensions, "GLX_MESA_swap_control")) return SwapControl::Mesa;
  if (listed(glxExtensions, "GLX_SGI_swap_control")) return SwapControl::Sgi;
  return SwapControl::Unavailable;
}

void enableVSync() {
  Display* display = glXGetCurrentDisplay();
  if (!display) return;
  const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
  // A null extension string is treated as empty, which gives Unavailable.
  switch (chooseSwapControl(extensions ? extensions : "")) {
    case SwapControl::Ext: {
      const GLXDrawable drawable = glXGetCurrentDrawable();
      // The EXT call needs a drawable, so nothing is set without a current drawable or a resolved
      // entry point.
      if (auto f = resolve<PFNGLXSWAPINTERVALEXTPROC>("glXSwapIntervalEXT"); f && drawable)
        f(display, drawable, 1);
      break;
    }
    case SwapControl::Mesa:
      if (auto f = resolve<PFNGLXSWAPINTERVALMESAPROC>("glXSwapIntervalMESA")) f(1);
      break;
    case SwapControl::Sgi:
      if (auto f = resolve<PFNGLXSWAPINTERVALSGIPROC>("glXSwapIntervalSGI")) f(1);
      break;
    case SwapControl::Unavailable:
      break;
  }
}

}  // namespace quill::fw
