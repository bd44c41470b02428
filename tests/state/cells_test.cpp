/*
 * Tests the process-wide state cells. These cover the start values of the play range, parameter,
 * recorder and flag cells, the failure of a read from an unfilled render-target cell, the separate
 * storage of each cell, and the bounds of SlotArray. The cells live for the whole process, so a
 * test that writes one clears or resets it before it ends.
 */
#include "state/cells.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>

namespace quill::state {
namespace {

TEST(Cells, PlayRangeStartsAtZeroAndTheExactUpperBound) {
  const PlayRange r = playRangeVar().read();
  // Comparing bits tells +0.0 from −0.0, which compare equal as floats.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(r.first), 0u);  // +0.0
  // The nearest float to 180.642857, not a rounder neighbour.
  EXPECT_EQ(r.second, 180.642857f);
  // 180.64f is a different float, so a rounded literal would fail this check.
  EXPECT_NE(r.second, 180.64f);
  EXPECT_EQ(initialPlayRangeEnd(), r.second);
}

TEST(Cells, ParameterRecorderAndFlagCellsStartWithTheirValues) {
  EXPECT_TRUE(paramMap().read().empty());
  EXPECT_TRUE(paramEvents().read().empty());
  EXPECT_TRUE(pendingParamEvents().read().empty());
  EXPECT_TRUE(recordedSlotEventsVar().read().empty());
  EXPECT_EQ(recordingNameVar().read(), "dummy");
  EXPECT_FALSE(loopFlagVar().read());
  EXPECT_TRUE(musicPlayingVar().read());
  // Every slot from 0 to slotCount − 1 must start at 0 in both arrays.
  for (std::int32_t i = 0; i < slotCount; ++i) {
    EXPECT_EQ(paramSlots().at(i), 0.0f);
    EXPECT_EQ(recorderSlots().at(i), 0.0f);
  }
}

// Render targets are filled once by start-up; a read before that must fail
// with the cell's name rather than wait for ever.
TEST(Cells, RenderTargetCellsStartEmptyAndNameThemselvesWhenRead) {
  // std::function lets the lambdas, each of a different type, share one table.
  const struct {
    const char* name;
    std::function<void()> read;
  } cases[] = {
      {"renderTextureAVar", [] { renderTextureAVar().read(); }},
      {"renderTextureBVar", [] { renderTextureBVar().read(); }},
      {"renderTexturesVar", [] { renderTexturesVar().read(); }},
      {"framebufferVar", [] { framebufferVar().read(); }},
      {"depthBufferVar", [] { depthBufferVar().read(); }},
      {"noiseTextureVar", [] { noiseTextureVar().read(); }},
      {"lineTextureVar", [] { lineTextureVar().read(); }},
      {"lightmapTextureVars[0]", [] { lightmapTextureVars()[0].read(); }},
      {"lightmapTextureVars[1]", [] { lightmapTextureVars()[1].read(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.read();
      // Reached only if the read returned instead of throwing.
      ADD_FAILURE() << "read of an empty cell returned";
    } catch (const InternalError& e) {
      // The message must carry the cell's own name, so a failure says which cell was read too
      // early.
      EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos) << e.what();
    }
  }
}

// What one user writes, every later user reads; cells never share storage.
TEST(Cells, EachCellKeepsItsValueForTheWholeProcess) {
  // Writing one lightmap cell must leave the other lightmap cell and the depth buffer cell
  // unfilled.
  framebufferVar().write(7);
  lightmapTextureVars()[1].write(9);
  EXPECT_EQ(framebufferVar().read(), 7u);
  EXPECT_EQ(lightmapTextureVars()[1].read(), 9u);
  EXPECT_FALSE(lightmapTextureVars()[0].filled());
  EXPECT_FALSE(depthBufferVar().filled());
  // Clearing restores the empty state that the render-target test expects, whatever the order the
  // tests run in.
  framebufferVar().clear();
  lightmapTextureVars()[1].clear();

  paramSlots().set(3, 0.5f);
  EXPECT_EQ(paramSlots().at(3), 0.5f);
  // paramSlots and recorderSlots are separate arrays, so a write to one leaves the other at 0.
  EXPECT_EQ(recorderSlots().at(3), 0.0f);
  // Resets the slot for later tests in the same process.
  paramSlots().set(3, 0.0f);
}

TEST(SlotArray, IndexOutsideZeroToSevenNamesIndexAndBoundsAndStoresNothing) {
  SlotArray a;
  a.set(0, 1.5f);
  a.set(7, 2.5f);
  EXPECT_EQ(a.at(0), 1.5f);
  EXPECT_EQ(a.at(7), 2.5f);
  // Covers both sides of the range, including the most negative int32.
  for (std::int32_t bad : {-1, 8, 1000, INT32_MIN}) {
    SCOPED_TRACE(bad);
    try {
      a.set(bad, 9.0f);
      ADD_FAILURE() << "no error";
    } catch (const IndexOutOfRangeError& e) {
      // The message gives the bad index and the range (0,7).
      EXPECT_EQ(std::string(e.what()),
                "index (" + std::to_string(bad) + ") out of range ((0,7))");
    }
    EXPECT_THROW(a.at(bad), IndexOutOfRangeError);
  }
  const std::array<float, 8> expected{1.5f, 0, 0, 0, 0, 0, 0, 2.5f};
  // Failed sets stored nothing: only slots 0 and 7 hold values.
  EXPECT_EQ(a.values(), expected);
}

}  // namespace
}  // namespace quill::state
