#pragma once
// The cell-grid renderer: one small shape per cell (disk, right triangle or
// square), centred in its cell, the cells tiling [-1, 1] x [-1, 1] with the
// first index along x. The caller owns target, matrices and blending.
#include <cstdint>

#include "lightmaps/cell_array.hpp"
#include "lightmaps/colour.hpp"
#include "lightmaps/immediate.hpp"
#include "util/vec.hpp"

namespace quill::lightmaps {

enum class CellShape { SmallDisk, SmallTriangle, SmallSquare };

// A cell: its colour in the grid's colour space and the shape's size
// relative to the cell (1 makes the shape as wide as the cell).
template <class C>
struct GridCell {
  C colour{};
  float size = 0.0f;
  bool operator==(const GridCell&) const = default;
};

template <class C>
using CellGrid = CellArray<GridCell<C>>;

// Cell width w = 2 / n1, height h = 2 / n2 and their halves.
struct CellSpacing {
  float w = 0.0f;
  float h = 0.0f;
  float hx = 0.0f;
  float hy = 0.0f;
};
CellSpacing cellSpacing(const GridBounds& bounds);
// The centre of cell (i, j): cell (lo1, lo2) sits at the corner (-1, -1).
Vec2 cellCentre(const GridBounds& bounds, const CellSpacing& spacing, std::int32_t i, std::int32_t j);

namespace detail {
// A triangle's or a square's vertices inside the open batch; a disk's own fan.
void emitCellShape(Immediate& gl, CellShape shape, Vec2 centre, const CellSpacing& spacing, float size);
}  // namespace detail

// Every cell in the order i ascending (outer), j ascending (inner). Triangles
// and squares go into one batch for the whole grid; each disk is a fan of its
// own, begun after the cell's colour. A failing colour conversion ends the
// open batch before the error leaves.
template <class Space>
void drawCellGrid(const Space& space, CellShape shape, const CellGrid<typename Space::Colour>& grid,
                  Immediate& gl = immediateGl()) {
  const bool batched = shape != CellShape::SmallDisk;
  if (batched) gl.begin(shape == CellShape::SmallTriangle ? GL_TRIANGLES : GL_QUADS);
  const GridBounds& b = grid.bounds();
  const CellSpacing spacing = cellSpacing(b);
  try {
    for (std::int64_t i = b.lo1; i <= b.hi1; ++i)
      for (std::int64_t j = b.lo2; j <= b.hi2; ++j) {
        const auto ii = static_cast<std::int32_t>(i), jj = static_cast<std::int32_t>(j);
        const auto& cell = grid.at(ii, jj);
        const Rgb c = space.toRgb(cell.colour);
        gl.color3(c.r, c.g, c.b);
        detail::emitCellShape(gl, shape, cellCentre(b, spacing, ii, jj), spacing, cell.size);
      }
  } catch (...) {
    if (batched) gl.end();
    throw;
  }
  if (batched) gl.end();
}

// The process-wide 16 x 16 grid of HSL triples that the spark and noise-grid
// patterns write in place; every cell (0, 0, 0) at first.
CellArray<HslTurns>& sharedColorGrid();

}  // namespace quill::lightmaps
