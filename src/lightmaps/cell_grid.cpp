/*
 * Places grid cells in [-1, 1] × [-1, 1] and emits each cell's shape through the Immediate wrapper
 * for drawCellGrid, and keeps the shared 16 × 16 HSL grid. cellSpacing divides the 2-unit span by
 * each axis's count, and cellCentre steps from the corner (-1, -1) by whole cells plus half a
 * cell. emitCellShape either opens and closes its own triangle fan (disks) or adds vertices to a
 * batch that the caller has already begun.
 */
#include "lightmaps/cell_grid.hpp"

#include <cmath>

namespace quill::lightmaps {
namespace {

// pi / 16 as a 32-bit float: 32 steps make the disk's full turn.
constexpr float diskStep = 0.19634954631328583f;
// With k from 0 to 32, the last angle is 32 × π/16 = 2π, which repeats the first rim point and
// closes the fan.
constexpr int diskRimPoints = 33;

}  // namespace

CellSpacing cellSpacing(const GridBounds& bounds) {
  CellSpacing s;
  // An empty axis has a count of 0, which makes the spacing infinite, but then drawCellGrid visits
  // no cell.
  s.w = 2.0f / static_cast<float>(bounds.count1());
  s.h = 2.0f / static_cast<float>(bounds.count2());
  s.hx = 0.5f * s.w;
  s.hy = 0.5f * s.h;
  return s;
}

Vec2 cellCentre(const GridBounds& bounds, const CellSpacing& spacing, std::int32_t i, std::int32_t j) {
  const auto di = static_cast<float>(std::int64_t{i} - bounds.lo1);
  const auto dj = static_cast<float>(std::int64_t{j} - bounds.lo2);
  // With 16 cells per axis, w is 0.125, so cell 0 is centred at -0.9375 and cell 15 at 0.9375.
  return {-1.0f + spacing.w * (di + 0.5f), -1.0f + spacing.h * (dj + 0.5f)};
}

namespace detail {

void emitCellShape(Immediate& gl, CellShape shape, Vec2 c, const CellSpacing& spacing, float size) {
  switch (shape) {
    case CellShape::SmallDisk: {
      const float rx = spacing.hx * size;
      const float ry = spacing.hy * size;
      gl.begin(GL_TRIANGLE_FAN);
      gl.vertex2(c.x, c.y);
      for (int k = 0; k < diskRimPoints; ++k) {
        const float a = static_cast<float>(k) * diskStep;
        gl.vertex2(c.x + rx * std::cos(a), c.y + ry * std::sin(a));
      }
      gl.end();
      return;
    }
    case CellShape::SmallTriangle: {
      // The half-size comes from hx alone, so on a grid with unequal counts both axes use a share
      // of the cell width. The right angle sits at the lower-left vertex.
      const float d = spacing.hx * size;
      gl.vertex2(c.x - d, c.y - d);
      gl.vertex2(c.x - d, c.y + d);
      gl.vertex2(c.x + d, c.y - d);
      return;
    }
    case CellShape::SmallSquare: {
      const float d = spacing.hx * size;
      gl.vertex2(c.x - d, c.y - d);
      gl.vertex2(c.x - d, c.y + d);
      gl.vertex2(c.x + d, c.y + d);
      gl.vertex2(c.x + d, c.y - d);
      return;
    }
  }
}

}  // namespace detail

CellArray<HslTurns>& sharedColorGrid() {
  // The bounds (0, 0) to (15, 15) give 256 cells, each a default-built HslTurns.
  static CellArray<HslTurns> grid(squareBounds(16), HslTurns{});
  return grid;
}

}  // namespace quill::lightmaps
