#include <gtest/gtest.h>

#include "show/parts/beat_overlays.hpp"

namespace quill::show {
namespace {

TEST(BeatOverlaysTest, PulseAlphaIsStrengthTimesEnvelopeSquared) {
  EXPECT_FLOAT_EQ(pulseAlpha(0.9f, 0.5f), 0.225f);
  EXPECT_FLOAT_EQ(pulseAlpha(1.25f, 1.0f), 1.25f);  // unclamped; GL clamps it
  EXPECT_EQ(pulseAlpha(7.0f, 0.0f), 0.0f);
  // Multiplied in that order in 32-bit floats.
  const float k = 0.7f, p = 0.3f;
  EXPECT_EQ(pulseAlpha(k, p), (k * p) * p);
}

}  // namespace
}  // namespace quill::show
