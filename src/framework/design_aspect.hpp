#pragma once
// The aspect the show is composed for: 16:10, width over height. The one
// place it is written; viewports, projections and passes all read it here.

namespace quill::fw {

// 1.6 in the caller's floating-point type.
template <class T = double>
constexpr T designAspect() {
  return static_cast<T>(1.6);
}

// Rounding the double to float gives the float nearest 1.6, as a float literal would.
static_assert(designAspect<float>() == 1.6f);

}  // namespace quill::fw
