/*
 * Checks texturedQuadVertices as plain arithmetic, with no GL involved. Each QuadVertex holds s
 * and t followed by the corner's position, in the order top-left, bottom-left, bottom-right,
 * top-right. The window spans s0 = 0.5 + cx - w/2 to s1 = 0.5 + cx + w/2. The top edge takes t0 =
 * 0.5 + cy - h/2, so a negative height puts t = 1 at the top.
 */
#include <gtest/gtest.h>

#include "show/parts/window_quad.hpp"

namespace quill::show {
namespace {

TEST(WindowQuadTest, WholeTextureRightWayUpWithNegativeHeight) {
  const Quad expected{{
      {0.0f, 1.0f, -1.0f, 1.0f},   // t = 1 on the top edge
      {0.0f, 0.0f, -1.0f, -1.0f},
      {1.0f, 0.0f, 1.0f, -1.0f},
      {1.0f, 1.0f, 1.0f, 1.0f},
  }};
  EXPECT_EQ(texturedQuadVertices(0.0f, 0.0f, 1.0f, -1.0f), expected);
}

TEST(WindowQuadTest, PositiveHeightMirrorsVertically) {
  const Quad q = texturedQuadVertices(0.0f, 0.0f, 1.0f, 1.0f);
  EXPECT_EQ(q[0], (QuadVertex{0.0f, 0.0f, -1.0f, 1.0f}));  // t = 0 on the top edge
  EXPECT_EQ(q[2], (QuadVertex{1.0f, 1.0f, 1.0f, -1.0f}));
}

TEST(WindowQuadTest, WindowIsPlacedByCentreOffsetAndSize) {
  const struct {
    float cx, cy, w, h;
    float s0, s1, t0, t1;
  } cases[] = {
      {0.25f, 0.0f, 0.5f, 0.5f, 0.5f, 1.0f, 0.25f, 0.75f},
      {0.0f, -0.25f, 2.0f, 1.0f, -0.5f, 1.5f, -0.25f, 0.75f},  // beyond 0..1: wrap mode decides
      {0.1f, 0.2f, 0.0f, 0.0f, 0.6f, 0.6f, 0.7f, 0.7f},        // one column and row
  };
  for (const auto& c : cases) {
    const Quad q = texturedQuadVertices(c.cx, c.cy, c.w, c.h);
    EXPECT_FLOAT_EQ(q[0].s, c.s0);
    EXPECT_FLOAT_EQ(q[0].t, c.t0);
    EXPECT_FLOAT_EQ(q[1].s, c.s0);
    EXPECT_FLOAT_EQ(q[1].t, c.t1);
    EXPECT_FLOAT_EQ(q[2].s, c.s1);
    EXPECT_FLOAT_EQ(q[2].t, c.t1);
    EXPECT_FLOAT_EQ(q[3].s, c.s1);
    EXPECT_FLOAT_EQ(q[3].t, c.t0);
  }
}

}  // namespace
}  // namespace quill::show
