#pragma once
// Ties buffer swaps to the display refresh through whichever GLX swap-control
// extension the display lists. One that is not listed is never called: under
// Xvfb the SGI call would raise an X error.
#include <string_view>

namespace quill::fw {

enum class SwapControl { Ext, Mesa, Sgi, Unavailable };

// The first of EXT, MESA, SGI swap control named in a GLX extension string.
SwapControl chooseSwapControl(std::string_view glxExtensions);

// Swap interval 1 on the current context, where the display allows it; does
// nothing otherwise. Needs a current context.
void enableVSync();

}  // namespace quill::fw
