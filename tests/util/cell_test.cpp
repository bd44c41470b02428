/*
 * Checks Cell, a named slot that is either filled or empty: reading an empty one throws
 * InternalError naming the cell instead of waiting, and the free functions change or report its
 * fill state in the order shown.
 */
#include "util/cell.hpp"

#include <gtest/gtest.h>

namespace quill {
namespace {

TEST(Cell, EmptyReadNamesTheCellInsteadOfWaiting) {
  Cell<int> c("widthVar");
  try {
    c.read();
    FAIL() << "read of an empty cell returned";
  } catch (const InternalError& e) {
    EXPECT_NE(std::string(e.what()).find("widthVar"), std::string::npos);
  }
  EXPECT_THROW(modifyCell(c, [](int v) { return v + 1; }), InternalError);
}

TEST(Cell, WriteOptionalAbsentEmptiesAndTryReadKeepsValue) {
  Cell<int> c("c", 3);
  EXPECT_EQ(tryReadCell(c), 3);
  EXPECT_TRUE(c.filled());  // tryRead puts the value back
  writeCellOptional(c, std::optional<int>{});
  EXPECT_FALSE(c.filled());
  EXPECT_EQ(tryReadCell(c), std::nullopt);
  overwriteCell(c, 5);
  modifyCell(c, [](int v) { return v * 2; });
  EXPECT_EQ(c.read(), 10);
  clearCell(c);
  EXPECT_FALSE(c.filled());
}

}  // namespace
}  // namespace quill
