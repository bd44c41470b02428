/*
 * Checks, without GL, which noise-table entries each lightmap pattern reads for each cell and how
 * it turns them into colours and sizes. The fixture clears the 16 by 16 shared colour grid and
 * zeroes the stamp and beat variables before each test, because these are shared by every test in
 * the process. Expected values are rebuilt from v(n), which reads the table modulo 65536. They are
 * compared with what the grid holds or with what a RecordingGl captured.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "lightmaps/cell_grid.hpp"
#include "lightmaps/patterns.hpp"
#include "lightmaps/shared.hpp"
#include "noise_fixture.hpp"
#include "recording_gl.hpp"

namespace quill::lightmaps {
namespace {

using test::Op;
using test::RecordingGl;
using test::v;

class Patterns : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both v(n) and the patterns read the same table, so it must be filled before any expected
    // value is built.
    test::fillNoiseOnce();
    for (std::int32_t i = 0; i < 16; ++i)
      for (std::int32_t j = 0; j < 16; ++j) sharedColorGrid().set(i, j, HslTurns{});
    lightmapStampVar().write(0.0f);
    lightmapBeatVar().write(0.0f);
  }
};

TEST_F(Patterns, FillNoiseGridStepsThreeAlongTheFirstIndexAndFortyEightAlongTheSecond) {
  fillNoiseGrid(-2);
  // With key -2, cell (0, 0) starts at entry 0, so a cell starts at key + 2 + 3 i + 48 j; for (15,
  // 15) that is 0 + 45 + 720 = 765.
  const struct {
    std::int32_t i, j;
    std::int64_t first;  // the entry read as n2
  } cells[] = {{0, 0, 0}, {1, 0, 3}, {0, 1, 48}, {15, 15, 765}};
  for (const auto& c : cells)
    EXPECT_EQ(sharedColorGrid().at(c.i, c.j), noiseHsl(0.3f, 0.2f, v(c.first), v(c.first + 1), v(c.first + 2)))
        << c.i << ", " << c.j;
  // 65534 + 2 is 65536, which is entry 0 modulo 65536, so every cell reads what it read for key
  // -2.
  fillNoiseGrid(65534);  // the same positions, wrapped
  EXPECT_EQ(sharedColorGrid().at(0, 1), noiseHsl(0.3f, 0.2f, v(48), v(49), v(50)));
}

TEST_F(Patterns, ReseedFillsTheGridOncePerNewKey) {
  reseedNoiseGrid(5, 0.0f);  // the stamp starts at 0.0: nothing happens
  EXPECT_EQ(sharedColorGrid().at(3, 3), HslTurns{});
  EXPECT_EQ(lightmapBeatVar().read(), 0.0f);

  // A new key, 2.5, is written to both the stamp and the beat. The grid is filled from seed 5, as
  // the refill below confirms by comparing the elements.
  reseedNoiseGrid(5, 2.5f);
  EXPECT_EQ(lightmapStampVar().read(), 2.5f);
  EXPECT_EQ(lightmapBeatVar().read(), 2.5f);
  const std::vector<HslTurns> seeded = sharedColorGrid().elements();
  fillNoiseGrid(5);
  EXPECT_EQ(sharedColorGrid().elements(), seeded);

  // Setting the beat to 7 shows that a repeated key leaves even the beat untouched.
  lightmapBeatVar().write(7.0f);
  reseedNoiseGrid(900, 2.5f);  // the same key with another seed: no effect
  EXPECT_EQ(sharedColorGrid().elements(), seeded);
  EXPECT_EQ(lightmapBeatVar().read(), 7.0f);

  reseedNoiseGrid(900, 3.0f);
  fillNoiseGrid(900);
  const std::vector<HslTurns> reseeded = sharedColorGrid().elements();
  // Seed 900 starts at other entries than seed 5, so the grid changes.
  EXPECT_NE(reseeded, seeded);
  EXPECT_EQ(lightmapBeatVar().read(), 3.0f);
}

// The size of cell k's shape, from its first vertex and the half cell width.
double squareSize(const RecordingGl& gl, std::size_t k, double halfCell) {
  // Each cell draws four vertices, and vertices 0 and 2 are opposite corners, so their x gap
  // divided by the cell width is the size as a share of the cell.
  const auto vertices = gl.only(Op::Vertex);
  return (vertices[4 * k + 2].args[0] - vertices[4 * k].args[0]) / (2.0 * halfCell);
}

TEST_F(Patterns, PulsingSquaresTakeFourNoiseValuesPerCellInRowOrder) {
  const float phase = 0.8f;
  RecordingGl gl;
  drawPulsingSquares(phase, gl);
  ASSERT_EQ(gl.count(Op::Begin), 1u);
  const auto colours = gl.only(Op::Color3);
  ASSERT_EQ(colours.size(), 400u);
  // Cells run along j first, 20 to a row, at four entries each, so cell k starts at entry 4 k: k
  // 20 is (1, 0) at entry 80.
  const struct {
    std::size_t k;
    std::int64_t first;
  } cells[] = {{0, 0}, {1, 4}, {20, 80}, {399, 1596}};  // (0,0), (0,1), (1,0), (19,19)
  for (const auto& c : cells) {
    const Rgb want = hslToRgb(noiseHsl(0.1f, 0.1f, v(c.first), v(c.first + 1), v(c.first + 2)));
    EXPECT_NEAR(colours[c.k].args[0], want.r, 1e-6) << c.k;
    EXPECT_NEAR(colours[c.k].args[2], want.b, 1e-6) << c.k;
    // The fourth entry sets the size, 0.6 + 0.38 cos(3 v + phase), which keeps it between 0.22 and
    // 0.98 of the 0.1-wide cell (half-width 0.05, 20 cells over -1..1).
    EXPECT_NEAR(squareSize(gl, c.k, 0.05), 0.6 + 0.38 * std::cos(3.0 * v(c.first + 3) + phase), 1e-5) << c.k;
  }
  RecordingGl turned;
  // A full turn added to the phase leaves each cosine, and so each size, unchanged up to float
  // error.
  drawPulsingSquares(phase + 2.0f * std::numbers::pi_v<float>, turned);
  for (std::size_t k = 0; k < 400; ++k) EXPECT_NEAR(squareSize(turned, k, 0.05), squareSize(gl, k, 0.05), 1e-5);
}

TEST_F(Patterns, DisksAndTrianglesShareTheirNoiseTriplesWithTheirOwnHues) {
  RecordingGl disks, triangles;
  drawNoiseDisks(1.0f, disks);
  drawNoiseTriangles(1.0f, triangles);
  EXPECT_EQ(disks.count(Op::Begin), 256u);
  EXPECT_EQ(triangles.count(Op::Begin), 1u);
  EXPECT_EQ(triangles.calls.front().args[0], GL_TRIANGLES);
  const auto dc = disks.only(Op::Color3);
  const auto tc = triangles.only(Op::Color3);
  ASSERT_EQ(tc.size(), 625u);
  // Cell (i, j) is triple 16 i + j of the disks and 25 i + j of the triangles.
  for (auto [i, j] : {std::pair{0, 0}, {1, 0}, {3, 7}}) {
    const std::int64_t kd = 16 * i + j, kt = 25 * i + j;
    const Rgb disk = hslToRgb(noiseHsl(0.3f, 0.0f, v(3 * kd), v(3 * kd + 1), v(3 * kd + 2)));
    const Rgb triangle = hslToRgb(noiseHsl(0.0f, 0.1f, v(3 * kt), v(3 * kt + 1), v(3 * kt + 2)));
    EXPECT_NEAR(dc[std::size_t(kd)].args[1], disk.g, 1e-6);
    EXPECT_NEAR(tc[std::size_t(kt)].args[0], triangle.r, 1e-6);
  }
  // Size 1: disks touch their cell's sides; triangles fill the lower-left half.
  const auto fan = disks.primitive(0);
  // Vertex 0 of the fan is the centre and vertex 1 lies on the rim, so at size 1 the radius is
  // half of a 2/16 cell.
  EXPECT_NEAR(fan[1][0] - fan[0][0], 1.0 / 16.0, 1e-6);
  const auto tri = triangles.primitive(0);
  // Cell (0, 0) spans -1 to -1 + 2/25; the checks pin the corner, the top and the right end of the
  // triangle.
  EXPECT_NEAR(tri[0][0], -1.0, 1e-6);
  EXPECT_NEAR(tri[1][1], -1.0 + 2.0 / 25.0, 1e-6);
  EXPECT_NEAR(tri[2][0], -1.0 + 2.0 / 25.0, 1e-6);
}

TEST_F(Patterns, SizeZeroDrawsEveryShapeAtItsCentre) {
  RecordingGl gl;
  drawNoiseTriangles(0.0f, gl);
  const auto tri = gl.primitive(0);
  for (std::size_t k = 0; k < 3; ++k) {
    // At size 0 all three vertices sit at the cell centre, half a cell, 1/25, from the corner.
    EXPECT_NEAR(tri[k][0], -1.0 + 1.0 / 25.0, 1e-6);
    EXPECT_NEAR(tri[k][1], -1.0 + 1.0 / 25.0, 1e-6);
  }
}

}  // namespace
}  // namespace quill::lightmaps
