/*
 * Checks drawCellGrid against RecordingGl, which records each GL call as an op with its arguments.
 * primitive(i) gives the vertices of the i-th Begin/End batch, and only(op) keeps one kind of
 * call. Triangles and squares share one batch for the whole grid; each disk sets its colour and
 * then draws its own fan. The tests cover empty grids, the geometry of each shape, independence
 * from the grid's origin, non-square cells, negative and zero sizes, visit order, colour
 * conversion, and a conversion that throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "lightmaps/cell_grid.hpp"
#include "recording_gl.hpp"

namespace quill::lightmaps {
namespace {

using test::Op;
using test::RecordingGl;
using Vertices = std::vector<std::array<double, 2>>;

// Every cell has the same mid-grey colour and the same size.
CellGrid<Rgb> uniformGrid(GridBounds bounds, float size) {
  return CellGrid<Rgb>(bounds, GridCell<Rgb>{{0.5f, 0.5f, 0.5f}, size});
}

RecordingGl drawn(CellShape shape, const CellGrid<Rgb>& grid) {
  RecordingGl gl;
  drawCellGrid(RgbSpace{}, shape, grid, gl);
  return gl;
}

TEST(DrawCellGrid, AnEmptyGridDrawsNothingOrOneEmptyBatch) {
  const struct {
    CellShape shape;
    std::vector<Op> ops;
  } cases[] = {{CellShape::SmallDisk, {}},
               {CellShape::SmallTriangle, {Op::Begin, Op::End}},
               {CellShape::SmallSquare, {Op::Begin, Op::End}}};
  // Each bound sets one axis empty, with a lower bound of 1 above an upper bound of 0. Disks then
  // emit nothing, while triangles and squares still open and close their one batch.
  for (const auto& c : cases)
    for (const GridBounds& empty : {GridBounds{1, 0, 0, 5}, GridBounds{0, 1, 5, 0}})
      EXPECT_EQ(drawn(c.shape, uniformGrid(empty, 1.0f)).ops(), c.ops);
}

TEST(DrawCellGrid, OneCellOfSizeOneFillsTheSquare) {
  // Bounds are inclusive: {0, 0, 0, 0} holds one cell, which fills the whole -1 to 1 square.
  const CellGrid<Rgb> one = uniformGrid({0, 0, 0, 0}, 1.0f);
  const RecordingGl triangle = drawn(CellShape::SmallTriangle, one);
  EXPECT_EQ(triangle.calls.front().args[0], GL_TRIANGLES);
  test::expectVertices(triangle.primitive(0), Vertices{{-1, -1}, {-1, 1}, {1, -1}}, 0.0, "triangle");
  const RecordingGl square = drawn(CellShape::SmallSquare, one);
  EXPECT_EQ(square.calls.front().args[0], GL_QUADS);
  test::expectVertices(square.primitive(0), Vertices{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 0.0, "square");

  const RecordingGl disk = drawn(CellShape::SmallDisk, one);
  EXPECT_EQ(disk.ops().front(), Op::Color3);  // the colour comes before the fan
  EXPECT_EQ(disk.calls[1].args[0], GL_TRIANGLE_FAN);
  const Vertices fan = disk.primitive(0);
  // 34 vertices: the centre, then 33 rim points that start and end at (1, 0). With 32 steps, every
  // 8th point is a quarter turn on, so fan[9] is (0, 1).
  ASSERT_EQ(fan.size(), 34u);
  test::expectVertices({fan[0], fan[1], fan[9], fan[17], fan[25], fan[33]},
                          Vertices{{0, 0}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}}, 1e-6, "circle");
  for (std::size_t k = 1; k < fan.size(); ++k) EXPECT_NEAR(std::hypot(fan[k][0], fan[k][1]), 1.0, 1e-6) << k;
}

TEST(DrawCellGrid, PositionsDependOnlyOnTheOffsetFromTheLowerBounds) {
  for (CellShape shape : {CellShape::SmallDisk, CellShape::SmallTriangle, CellShape::SmallSquare}) {
    const RecordingGl fromZero = drawn(shape, uniformGrid({0, 0, 3, 2}, 0.8f));
    const RecordingGl shifted = drawn(shape, uniformGrid({5, -7, 8, -5}, 0.8f));
    // A 4 by 3 grid at its origin and the same grid moved must give identical calls.
    test::expectSameCalls(fromZero, shifted, 0);
  }
}

TEST(DrawCellGrid, OnANonSquareGridDisksAreEllipsesAndTrianglesAndSquaresUseTheCellWidth) {
  // Cell (0, 0) is centred at (-1 + 0.5, -1 + 0.25). The ellipse's radii are 0.5 across and 0.25
  // up, while the triangle and square reach 0.5 on both axes.
  const CellGrid<Rgb> grid = uniformGrid({0, 0, 1, 3}, 1.0f);  // w = 1, h = 0.5
  const Vertices fan = drawn(CellShape::SmallDisk, grid).primitive(0);
  test::expectVertices({fan[0], fan[1], fan[9]}, Vertices{{-0.5, -0.75}, {0.0, -0.75}, {-0.5, -0.5}}, 1e-6,
                          "ellipse of cell (0, 0)");
  const struct {
    const char* what;
    CellShape shape;
    Vertices firstCell;  // cell (0, 0), centred at (-0.5, -0.75), reaching 0.5 along both axes
  } cases[] = {{"triangle of cell (0, 0)", CellShape::SmallTriangle, {{-1, -1.25}, {-1, -0.25}, {0, -1.25}}},
               {"square of cell (0, 0)", CellShape::SmallSquare, {{-1, -1.25}, {-1, -0.25}, {0, -0.25}, {0, -1.25}}}};
  for (const auto& c : cases) {
    const Vertices all = drawn(c.shape, grid).primitive(0);
    // All 8 cells of the 2 by 4 grid go into one batch.
    ASSERT_EQ(all.size(), 8 * c.firstCell.size()) << c.what;
    test::expectVertices(Vertices(all.begin(), all.begin() + std::ptrdiff_t(c.firstCell.size())), c.firstCell, 1e-6,
                         c.what);
  }
}

// Size 0 collapses every vertex onto the centre, and 2 doubles the reach. -1 flips both axes, so
// the triangle points the other way.
TEST(DrawCellGrid, TheSizeScalesAndAtBelowZeroMirrorsTheShape) {
  const struct {
    float size;
    Vertices triangle;
  } cases[] = {{0.0f, {{0, 0}, {0, 0}, {0, 0}}},
               {2.0f, {{-2, -2}, {-2, 2}, {2, -2}}},
               {-1.0f, {{1, 1}, {1, -1}, {-1, 1}}}};
  for (const auto& c : cases) {
    const CellGrid<Rgb> one = uniformGrid({0, 0, 0, 0}, c.size);
    test::expectVertices(drawn(CellShape::SmallTriangle, one).primitive(0), c.triangle, 1e-6, "triangle");
    // The fan keeps its 34 vertices for any size, zero included.
    EXPECT_EQ(drawn(CellShape::SmallDisk, one).primitive(0).size(), 34u);
  }
  const Vertices mirrored = drawn(CellShape::SmallDisk, uniformGrid({0, 0, 0, 0}, -1.0f)).primitive(0);
  EXPECT_NEAR(mirrored[1][0], -1.0, 1e-6);  // the first rim point left of the centre
}

TEST(DrawCellGrid, VisitsCellsColumnByColumnEachInItsOwnColour) {
  std::vector<GridCell<Rgb>> cells;
  for (int k = 0; k < 4; ++k) cells.push_back({{0.1f * float(k), 0.0f, 0.0f}, 1.0f});
  // Four cells with red 0, 0.1, 0.2 and 0.3, given in list order to a 2 by 2 grid.
  const RecordingGl gl = drawn(CellShape::SmallSquare, CellGrid<Rgb>({0, 0, 1, 1}, cells));
  const auto colours = gl.only(Op::Color3);
  ASSERT_EQ(colours.size(), 4u);
  const Vertices corners{{-1, -1}, {-1, 0}, {0, -1}, {0, 0}};  // (0,0), (0,1), (1,0), (1,1)
  const auto vertices = gl.only(Op::Vertex);
  for (std::size_t k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(static_cast<float>(colours[k].args[0]), 0.1f * float(k));
    // Each square has four vertices, and its first is its lower-left corner, so vertex 4k tells
    // where cell k went.
    EXPECT_EQ(vertices[4 * k].args[0], corners[k][0]) << k;
    EXPECT_EQ(vertices[4 * k].args[1], corners[k][1]) << k;
  }
  EXPECT_EQ(gl.count(Op::Begin), 1u);
}

TEST(DrawCellGrid, ConvertsEachCellFromItsColourSpace) {
  // Two cells of hue 0, full saturation and lightness 0.5, which converts to pure red.
  const CellGrid<HslTurns> grid({0, 0, 0, 1}, GridCell<HslTurns>{{0.0f, 1.0f, 0.5f}, 1.0f});
  RecordingGl gl;
  drawCellGrid(HslSpace{}, CellShape::SmallSquare, grid, gl);
  const auto colours = gl.only(Op::Color3);
  ASSERT_EQ(colours.size(), 2u);
  for (const auto& c : colours) {
    EXPECT_NEAR(c.args[0], 1.0, 1e-6);
    EXPECT_NEAR(c.args[1], 0.0, 1e-6);
    EXPECT_NEAR(c.args[2], 0.0, 1e-6);
  }
}

// A colour space only needs a Colour type and toRgb; this one throws for negative colours.
struct FailingSpace {
  using Colour = int;
  Rgb toRgb(int c) const {
    if (c < 0) throw std::runtime_error("no such colour");
    return {};
  }
};

TEST(DrawCellGrid, AFailingConversionClosesTheOpenBatch) {
  CellGrid<int> grid({0, 0, 0, 2}, GridCell<int>{0, 1.0f});
  // The second cell's colour makes the conversion throw partway through the grid.
  grid.set(0, 1, GridCell<int>{-1, 1.0f});
  for (CellShape shape : {CellShape::SmallSquare, CellShape::SmallTriangle, CellShape::SmallDisk}) {
    RecordingGl gl;
    EXPECT_THROW(drawCellGrid(FailingSpace{}, shape, grid, gl), std::runtime_error);
    // Begin and End stay balanced after the throw, and only the first cell's colour was emitted.
    EXPECT_EQ(gl.count(Op::Begin), gl.count(Op::End));
    EXPECT_EQ(gl.count(Op::Color3), 1u);
  }
}

}  // namespace
}  // namespace quill::lightmaps
