/*
 * Tests the recorder. A dump prints the recorded slot changes and merges them, with a snapshot of
 * the recorder slots, into the event recording under the current recording name for the play
 * range. storeParamSnapshot writes only the snapshot. The fixture resets the cells the recorder
 * reads and replaces, and the snapshot helper builds the flagged events a dump or snapshot is
 * expected to write.
 */
#include "state/recorder.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quill::state {
namespace {

// The recorder reads and replaces process-wide cells: every test starts from
// their initial values and leaves them so.
class Recorder : public ::testing::Test {
 protected:
  void SetUp() override { resetCells(); }
  void TearDown() override { resetCells(); }
  static void resetCells() {
    for (int i = 0; i < slotCount; ++i) recorderSlots().set(i, 0.0f);
    recordedSlotEventsVar().write({});
    recordingNameVar().write("dummy");
    playRangeVar().write({0.0f, initialPlayRangeEnd()});
    paramEvents().write({});
  }
  static std::string dumpOutput() {
    testing::internal::CaptureStdout();
    dumpParamEvents();
    return testing::internal::GetCapturedStdout();
  }
};

// One flagged event per slot at the given time and all with one value: the shape of a snapshot.
ParamEvents snapshot(float at, const std::string& name, float value = 0.0f) {
  ParamEvents s;
  for (int i = 0; i < slotCount; ++i) s.push_back({at, true, name, i, value});
  return s;
}

// Even with nothing recorded, a dump prints [] and writes a zero snapshot at from 0 under the
// recording name.
TEST_F(Recorder, InitialStatePrintsAnEmptyListAndLeavesAZeroSnapshot) {
  EXPECT_EQ(dumpOutput(), "[]\n");
  EXPECT_EQ(paramEvents().read(), snapshot(0.0f, "dummy"));
}

TEST_F(Recorder, RecordedChangesPrintInTheirTextForm) {
  EXPECT_EQ(recordedSlotEventsText({{3, 1.5f, 0.25f}, {4, 2.0f, -1.0f}}),
            "[(3,1.5,0.25),(4,2.0,-1.0)]");
  // Whole numbers keep a .0, and 0.05 prints in exponent form as 5.0e-2.
  EXPECT_EQ(recordedSlotEventsText({{-1, 0.05f, 0.0f}}), "[(-1,5.0e-2,0.0)]");
}

// With range 4 to 10, the recording's own event at 4 is removed, while the one at 10 and the other
// name's event stay. The snapshot goes in at from with slot 2 set to 0.5, and each change is
// inserted by time after existing events with an equal time. The change at 12, outside the range,
// is added too.
TEST_F(Recorder, DumpReplacesTheRecordingsEventsInsideTheHalfOpenRange) {
  playRangeVar().write({4.0f, 10.0f});
  paramEvents().write({
      {4.0f, false, "dummy", 1, 9.0f},   // at from: removed
      {5.0f, false, "other", 2, 8.0f},   // other name: stays
      {10.0f, false, "dummy", 3, 7.0f},  // at to: stays
  });
  recordedSlotEventsVar().write({{6, 5.0f, 0.5f}, {7, 12.0f, 0.75f}});
  recorderSlots().set(2, 0.5f);

  EXPECT_EQ(dumpOutput(), "[(6,5.0,0.5),(7,12.0,0.75)]\n");
  ParamEvents expected = snapshot(4.0f, "dummy");
  expected[2].value = 0.5f;
  expected.push_back({5.0f, false, "other", 2, 8.0f});
  expected.push_back({5.0f, false, "dummy", 6, 0.5f});  // after the survivor at the same time
  expected.push_back({10.0f, false, "dummy", 3, 7.0f});
  expected.push_back({12.0f, false, "dummy", 7, 0.75f});
  EXPECT_EQ(paramEvents().read(), expected);
}

// From 10 to 4 no time satisfies the half-open test, so the event at 6 survives, and the snapshot
// at from 10 is placed after it by time.
TEST_F(Recorder, ReversedRangeRemovesNothingAndStillAdds) {
  playRangeVar().write({10.0f, 4.0f});
  paramEvents().write({{6.0f, false, "dummy", 1, 1.0f}});
  dumpOutput();
  ParamEvents expected{{6.0f, false, "dummy", 1, 1.0f}};
  const auto s = snapshot(10.0f, "dummy");
  expected.insert(expected.end(), s.begin(), s.end());
  EXPECT_EQ(paramEvents().read(), expected);
}

// The second dump removes the first dump's snapshot and its change at 2, both inside 0 to 8,
// before adding them again. The change at 9 lies outside the range, so it survives and is added a
// second time. Exactly one snapshot remains.
TEST_F(Recorder, RepeatedDumpsDuplicateChangesOutsideTheRangeOnly) {
  playRangeVar().write({0.0f, 8.0f});
  recordedSlotEventsVar().write({{0, 2.0f, 0.1f}, {1, 9.0f, 0.2f}});
  dumpOutput();
  dumpOutput();
  const auto& events = paramEvents().read();
  EXPECT_EQ(std::count(events.begin(), events.end(), ParamEvent{2.0f, false, "dummy", 0, 0.1f}), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), ParamEvent{9.0f, false, "dummy", 1, 0.2f}), 2);
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const ParamEvent& e) { return e.flag; }),
            slotCount);
}

// Unlike a dump, a snapshot leaves the recording's own unflagged event at from and another name's
// flagged event; the second snapshot replaces the first, with slot 0 now 1.
TEST_F(Recorder, SnapshotReplacesOnlyTheEarlierSnapshotAndPrintsNothing) {
  playRangeVar().write({4.0f, 10.0f});
  paramEvents().write({{4.0f, false, "dummy", 0, 3.0f}, {4.0f, true, "other", 0, 2.0f}});
  testing::internal::CaptureStdout();
  storeParamSnapshot();
  recorderSlots().set(0, 1.0f);
  storeParamSnapshot();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  ParamEvents expected{{4.0f, false, "dummy", 0, 3.0f}, {4.0f, true, "other", 0, 2.0f}};
  ParamEvents s = snapshot(4.0f, "dummy");
  s[0].value = 1.0f;
  expected.insert(expected.end(), s.begin(), s.end());
  EXPECT_EQ(paramEvents().read(), expected);
}

}  // namespace
}  // namespace quill::state
