/*
 * Checks the pure viewport arithmetic and the wrappers that read the window-size cell.
 * designResolutionFor must give the largest 16:10 size that fits the window, rounding halves to
 * even, and zero for a window with no area. centredOffset must split the leftover space with floor
 * rounding, even where int differences overflow. The wrappers read windowSizeVar on every call and
 * throw InternalError naming the cell when it is empty. Tests that write the cell clear it again.
 */
#include "framework/viewport.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace quill::fw {
namespace {

TEST(DesignResolution, LargestSixteenByTenAreaInsideTheWindow) {
  struct Case {
    PixelSize window;
    PixelSize design;
    std::pair<int, int> offset;
  };
  // Example: in a 960x540 window the height limits the size, 540 * 1.6 = 864, and the offset is
  // (960 - 864) / 2 = 48. For INT_MAX by 1, 1 * 1.6 rounds to 2, and (INT_MAX - 2) / 2 =
  // 1073741822.5 floors to 1073741822.
  const std::vector<Case> cases = {
      {{800, 500}, {800, 500}, {0, 0}},
      {{800, 600}, {800, 500}, {0, 50}},
      {{640, 480}, {640, 400}, {0, 40}},
      {{960, 540}, {864, 540}, {48, 0}},
      {{720, 400}, {640, 400}, {40, 0}},
      {{683, 384}, {614, 384}, {34, 0}},
      {{1280, 800}, {1280, 800}, {0, 0}},
      {{1280, 1024}, {1280, 800}, {0, 112}},
      {{1920, 1080}, {1728, 1080}, {96, 0}},
      // Exact halves round to the even neighbour: 4 / 1.6 = 2.5 -> 2,
      // 12 / 1.6 = 7.5 -> 8, 20 / 1.6 = 12.5 -> 12; 3 * 1.6 = 4.8 -> 5.
      {{4, 10}, {4, 2}, {0, 4}},
      {{12, 100}, {12, 8}, {0, 46}},
      {{20, 100}, {20, 12}, {0, 44}},
      {{20, 3}, {5, 3}, {7, 0}},
      {{1, 1}, {1, 1}, {0, 0}},
      {{1, 1000}, {1, 1}, {0, 499}},
      {{INT_MAX, 1}, {2, 1}, {1073741822, 0}},
      {{1, INT_MAX}, {1, 1}, {0, 1073741823}},
  };
  for (const auto& c : cases) {
    const PixelSize d = designResolutionFor(c.window);
    EXPECT_EQ(d, c.design) << c.window.width << "x" << c.window.height;
    // Whatever the rounding, the design size must never exceed the window on either axis.
    EXPECT_LE(d.width, c.window.width);
    EXPECT_LE(d.height, c.window.height);
    EXPECT_EQ(centredOffset(c.window, d), c.offset) << c.window.width << "x" << c.window.height;
  }
}

TEST(DesignResolution, WindowsWithoutAreaGiveZero) {
  // A zero or negative size on either axis gives {0, 0}, and INT_MIN must not wrap into a positive
  // size.
  for (PixelSize w : {PixelSize{0, 0}, PixelSize{800, 0}, PixelSize{0, 500}, PixelSize{-5, 100},
                      PixelSize{100, -5}, PixelSize{INT_MIN, INT_MIN}})
    EXPECT_EQ(designResolutionFor(w), (PixelSize{0, 0})) << w.width << "x" << w.height;
}

TEST(CentredOffset, RoundsTowardsMinusInfinity) {
  // (5 - 2) / 2 = 1.5 floors to 1, and (2 - 5) / 2 = -1.5 floors to -2, not -1.
  EXPECT_EQ(centredOffset({5, 5}, {2, 2}), (std::pair{1, 1}));
  EXPECT_EQ(centredOffset({2, 2}, {5, 6}), (std::pair{-2, -2}));
  // INT_MIN - INT_MAX does not fit in an int. The expected values hold only when the difference is
  // taken wider: -4294967295 / 2 floors to INT_MIN.
  EXPECT_EQ(centredOffset({INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}), (std::pair{INT_MIN, INT_MAX}));
}

TEST(WindowAspect, QuotientAndDefinedForZeroHeight) {
  EXPECT_DOUBLE_EQ(windowAspectFor({800, 600}), 800.0 / 600.0);
  // A zero height yields 1.6 instead of a division by zero.
  EXPECT_DOUBLE_EQ(windowAspectFor({800, 0}), 1.6);
  EXPECT_DOUBLE_EQ(windowAspectFor({0, 0}), 1.6);
}

TEST(DesignResolution, FollowsTheWindowSizeCellOnEveryCall) {
  windowSizeVar().write({800, 600});
  EXPECT_EQ(designResolution(), (PixelSize{800, 500}));
  EXPECT_EQ(designResolution<float>(), (Extent<float>{800.0f, 500.0f}));
  EXPECT_DOUBLE_EQ(windowAspect(), 800.0 / 600.0);
  windowSizeVar().write({960, 540});
  EXPECT_EQ(designResolution(), (PixelSize{864, 540}));
  // The aspect here is that of the design size: 864 / 540 = 1.6, not the window's 960 / 540.
  const auto [res, aspect] = designResolutionAndAspect<int, float>();
  EXPECT_EQ(res, (PixelSize{864, 540}));
  EXPECT_FLOAT_EQ(aspect, 1.6f);
  // Later tests expect an empty cell.
  windowSizeVar().clear();
}

TEST(DesignResolution, ReadBeforeTheWindowExistsNamesTheCell) {
  // Cleared first, since another test may have left a value behind.
  windowSizeVar().clear();
  try {
    designResolution();
    FAIL() << "no error";
  } catch (const InternalError& e) {
    EXPECT_NE(std::string(e.what()).find("windowSizeVar"), std::string::npos);
  }
}

}  // namespace
}  // namespace quill::fw
