/*
 * Tests the frustum bounds produced from a field of view, and the choice of swap control from a
 * GLX extension list. A horizontal field of view fixes the width and derives the height from the
 * 1.6 aspect; a vertical field of view does the reverse. chooseSwapControl prefers the EXT name,
 * then the MESA name, then the SGI name, whatever order they are listed in, and counts whole words
 * only.
 */
#include "framework/projection.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "framework/swap_interval.hpp"

namespace quill::fw {
namespace {

void expectBounds(const FrustumBounds& got, const FrustumBounds& want) {
  constexpr double eps = 1e-6;
  EXPECT_NEAR(got.left, want.left, eps);
  EXPECT_NEAR(got.right, want.right, eps);
  EXPECT_NEAR(got.bottom, want.bottom, eps);
  EXPECT_NEAR(got.top, want.top, eps);
  EXPECT_NEAR(got.nearPlane, want.nearPlane, eps);
  EXPECT_NEAR(got.farPlane, want.farPlane, eps);
}

TEST(Perspective, HorizontalFieldOfViewFixesTheWidth) {
  // Half width = 0.1 * tan(45°) = 0.1, and half height = 0.1 / 1.6 = 0.0625.
  expectBounds(perspectiveBounds(90, 0.1f, 20), {-0.1, 0.1, -0.0625, 0.0625, 0.1, 20});
  // tan(30°) = 0.57735027, and dividing that by 1.6 gives 0.36084392.
  expectBounds(perspectiveBounds(60, 1, 100),
               {-0.57735027, 0.57735027, -0.36084392, 0.36084392, 1, 100});
}

TEST(Perspective, VerticalFieldOfViewFixesTheHeight) {
  // Top = 1 * tan(45°) = 1, and right = 1 * 1.6 = 1.6.
  expectBounds(perspectiveVerticalBounds(90, 1, 10), {-1.6, 1.6, -1, 1, 1, 10});
}

TEST(SwapControl, ChoosesTheFirstListedExtensionOnly) {
  struct Case {
    const char* extensions;
    SwapControl expected;
  };
  const std::vector<Case> cases = {
      {"", SwapControl::Unavailable},
      {"GLX_ARB_create_context GLX_EXT_visual_info", SwapControl::Unavailable},
      {"GLX_SGI_swap_control", SwapControl::Sgi},
      {"GLX_SGI_swap_control GLX_MESA_swap_control", SwapControl::Mesa},
      {"GLX_MESA_swap_control GLX_EXT_swap_control GLX_SGI_swap_control", SwapControl::Ext},
      // Whole words only.
      {"GLX_EXT_swap_control_tear", SwapControl::Unavailable},
      {"XGLX_SGI_swap_control", SwapControl::Unavailable},
      {"GLX_EXT_swap_control_tear GLX_EXT_swap_control", SwapControl::Ext},
  };
  for (const auto& c : cases) EXPECT_EQ(chooseSwapControl(c.extensions), c.expected) << c.extensions;
}

}  // namespace
}  // namespace quill::fw
