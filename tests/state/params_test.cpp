/*
 * Tests parameter playback, where pending events are applied into named groups of eight slots once
 * the fake audio clock reaches their beat. They also cover the reset that rebuilds those groups
 * and the pending list from the recording for a play range, and the beat and millisecond
 * conversions, seek rounding and pause wrapper of the music transport. The ParamPlayback fixture
 * installs the fake backend before each test and writes every shared cell back afterwards, because
 * the group map, both event lists, the range and the global slots are process-wide. Time moves
 * only through atBeat, so each stepParamPlayback call sees one fixed beat.
 */
#include "state/params.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "audio/fake_audio.hpp"
#include "audio/native.hpp"
#include "audio/timebase.hpp"
#include "../common/numbers.hpp"

namespace quill::state {
namespace {

using test::nanF;

// Builds an event whose boolean field is false, the form the recorder gives individual slot
// changes; its snapshot entries carry true instead.
ParamEvent ev(float time, std::string name, std::int32_t slot, float value) {
  return ParamEvent{time, false, std::move(name), slot, value};
}

// Reads the current map with at, so it throws std::out_of_range for a group that was never
// created; tests call it only after an event for that name has been applied.
std::array<float, 8> slotsOf(const std::string& name) {
  return paramMap().read().at(name).slots->values();
}

class ParamPlayback : public testing::Test {
 protected:
  // Zeroes the fake music clock before opening the stream, so every later holdAtBeat starts from a
  // known position.
  void SetUp() override {
    audio_ = &audio::useFakeAudio();
    audio_->setMusicMs(0.0f);
    audio::audioStreamFromFile("zene.ogg");
  }
  // Every cell playback touches is rewritten here, because they are process-wide and a group or
  // pending event left over would change the next test's results.
  void TearDown() override {
    paramMap().write(ParamMap{});
    paramEvents().write(ParamEvents{});
    pendingParamEvents().write(ParamEvents{});
    playRangeVar().write(PlayRange{0.0f, initialPlayRangeEnd()});
    for (std::int32_t i = 0; i < slotCount; ++i) paramSlots().set(i, 0.0f);
  }
  // Pins the fake clock at this beat, so the next stepParamPlayback compares event times against
  // exactly this value.
  void atBeat(float beat) { audio_->holdAtBeat(beat); }

  audio::FakeAudio* audio_ = nullptr;
};

// Beats that are multiples of 1.75 (750 ms) come back exactly from the clock.
TEST(ParamClock, TestBeatsComeBackExactly) {
  // Exact equality, not a tolerance: the beat to milliseconds to beat round trip must lose no
  // bits, which the step cases rely on when they put an event exactly on beat 1.75.
  for (float beat : {1.75f, 3.5f, 7.0f, 14.0f}) EXPECT_EQ(audio::beatOfMusicMs(audio::firstMusicMsOfBeat(beat)), beat);
}

// With nothing pending, a step creates no group and leaves the play range at its initial end.
TEST_F(ParamPlayback, EmptyPendingListChangesNothing) {
  atBeat(50.0f);
  stepParamPlayback();
  EXPECT_TRUE(paramMap().read().empty());
  EXPECT_TRUE(pendingParamEvents().read().empty());
  EXPECT_EQ(playRangeVar().read().second, initialPlayRangeEnd());
}

// A step walks the pending list from the front and stops at the first event that is not yet due,
// even if later ones are due. For example, at beat 3 the list 1, 5, 2 applies only the event at 1
// and leaves two. A NaN time compares false with every beat, so it is never due and holds back
// everything after it.
TEST_F(ParamPlayback, StepsApplyDueEventsInListOrder) {
  const struct {
    const char* what;
    ParamEvents pending;
    float beat;
    std::array<float, 8> slots;  // of group "g"
    std::size_t left;
  } cases[] = {
      {"event exactly on the beat is due", {ev(1.75f, "g", 3, 0.5f), ev(7.0f, "g", 4, 1)}, 1.75f,
       {0, 0, 0, 0.5f, 0, 0, 0, 0}, 1},
      {"only the front run is applied", {ev(1, "g", 0, 1), ev(5, "g", 1, 5), ev(2, "g", 2, 2)},
       3.0f, {1, 0, 0, 0, 0, 0, 0, 0}, 2},
      {"later event for the same slot wins", {ev(1, "g", 4, 1), ev(1.5f, "g", 4, 9)}, 2.0f,
       {0, 0, 0, 0, 9, 0, 0, 0}, 0},
      {"a NaN time is never due and blocks the rest", {ev(1, "g", 7, 7), ev(nanF, "g", 6, 6),
                                                        ev(2, "g", 5, 5)},
       100.0f, {0, 0, 0, 0, 0, 0, 0, 7}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The map is cleared for each case because groups created by an earlier case would otherwise
    // still hold their slot values.
    paramMap().write(ParamMap{});
    pendingParamEvents().write(c.pending);
    atBeat(c.beat);
    stepParamPlayback();
    EXPECT_EQ(slotsOf("g"), c.slots);
    EXPECT_EQ(pendingParamEvents().read().size(), c.left);
  }
}

// After the step at beat 3 the list is 7, 2. At 6.99 nothing is due, so slot 2 stays 0 even though
// its time has passed. At 7 the front event goes, and the event at 2, now at the front and due,
// goes in the same step.
TEST_F(ParamPlayback, WaitingEventGoesOnceTheEventBeforeItIsDue) {
  pendingParamEvents().write({ev(1, "g", 0, 1), ev(7, "g", 1, 5), ev(2, "g", 2, 2)});
  atBeat(3.0f);
  stepParamPlayback();
  atBeat(6.99f);
  stepParamPlayback();
  EXPECT_EQ(slotsOf("g")[2], 0.0f);
  atBeat(7.0f);
  stepParamPlayback();
  EXPECT_EQ(slotsOf("g"), (std::array<float, 8>{1, 5, 2, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(pendingParamEvents().read().empty());
}

// At beat 3 both events are due, since equality counts, and the list empties. Slot 0 is then
// overwritten by hand to detect any replay: stepping back to 0.5 finds nothing pending and leaves
// -1, so only a reset can play earlier events again.
TEST_F(ParamPlayback, ClockGoingBackwardsReappliesNothing) {
  pendingParamEvents().write({ev(1, "g", 0, 1), ev(3, "g", 0, 3)});
  atBeat(3.0f);
  stepParamPlayback();
  paramMap().read().at("g").slots->set(0, -1.0f);
  atBeat(0.5f);
  stepParamPlayback();
  EXPECT_EQ(slotsOf("g")[0], -1.0f);
}

// The first event for a name creates its group with eight zeroed slots; events for one name never
// touch another group's slots.
TEST_F(ParamPlayback, FirstEventOfANameCreatesItsGroupAndOthersAreUntouched) {
  applyParamEvent("a", 2, 0.25f);
  applyParamEvent("b", 0, 1.0f);
  applyParamEvent("a", 5, 0.75f);
  const ParamMap m = paramMap().read();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m.at("a").slotCount, 8);
  EXPECT_EQ(m.at("a").slots->values(), (std::array<float, 8>{0, 0, 0.25f, 0, 0, 0.75f, 0, 0}));
  EXPECT_EQ(m.at("b").slots->values(), (std::array<float, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
}

// Slots 8 and -1 are tried both with and without an existing group. The range check runs before
// the group is created: with no group the map stays empty, and with one its slot 1 keeps the 1
// written before.
TEST_F(ParamPlayback, SlotOutsideTheArrayFailsBeforeAnythingIsStored) {
  const struct {
    bool groupExists;
    std::int32_t slot;
  } cases[] = {{false, 8}, {true, 8}, {false, -1}, {true, -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.groupExists << " " << c.slot);
    paramMap().write(ParamMap{});
    if (c.groupExists) applyParamEvent("g", 1, 1.0f);
    pendingParamEvents().write({ev(0.0f, "g", c.slot, 9.0f)});
    atBeat(1.0f);
    try {
      stepParamPlayback();
      // ADD_FAILURE rather than FAIL, so the loop goes on to check the map and the remaining
      // cases.
      ADD_FAILURE() << "no error";
    } catch (const IndexOutOfRangeError& e) {
      EXPECT_EQ(std::string(e.what()), "index (" + std::to_string(c.slot) + ") out of range ((0,7))");
    }
    const ParamMap m = paramMap().read();
    if (c.groupExists) {
      EXPECT_EQ(m.at("g").slots->values(), (std::array<float, 8>{0, 1, 0, 0, 0, 0, 0, 0}));
    } else {
      EXPECT_TRUE(m.empty());
    }
  }
}

// Resetting to from 4 applies every recorded event with time up to and including 4 (here 0 and
// 4.0) into freshly built groups. The stale group is dropped and the global slots are zeroed. The
// events at 4.5 and 9 become the pending list in recording order, and the recording itself is not
// consumed.
TEST_F(ParamPlayback, ResetCatchesUpToFromAndStoresTheRange) {
  paramEvents().write({ev(0, "g", 0, 1), ev(4.0f, "g", 1, 4), ev(4.5f, "g", 2, 5),
                       ev(9, "h", 0, 9)});
  applyParamEvent("stale", 0, 1.0f);
  paramSlots().set(3, 2.0f);
  resetParamPlayback(4.0f, 10.0f);
  EXPECT_EQ(playRangeVar().read(), (PlayRange{4.0f, 10.0f}));
  const ParamMap m = paramMap().read();
  EXPECT_EQ(m.count("stale"), 0u);
  EXPECT_EQ(m.count("h"), 0u);
  EXPECT_EQ(m.at("g").slots->values(), (std::array<float, 8>{1, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(paramSlots().values(), (std::array<float, 8>{}));
  EXPECT_EQ(pendingParamEvents().read(), (ParamEvents{ev(4.5f, "g", 2, 5), ev(9, "h", 0, 9)}));
  EXPECT_EQ(paramEvents().read().size(), 4u);  // the recording itself is kept

  // After a reset, earlier events play again; `to` never stops playback.
  atBeat(20.0f);
  // At beat 20 both pending events are due; the event at 9 creates group h, and the range end of
  // 10 does not hold back the event at 20's side of it.
  stepParamPlayback();
  EXPECT_EQ(slotsOf("h")[0], 9.0f);
  // Through the PlayRange overload, a reset to 0..1 applies only the event at 0, so g returns to
  // its first value and the other three recorded events are pending again.
  resetParamPlayback(PlayRange{0.0f, 1.0f});
  EXPECT_EQ(slotsOf("g"), (std::array<float, 8>{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(pendingParamEvents().read().size(), 3u);
}

// The helper applies the due front run and returns the rest untouched; an empty input gives an
// empty result.
TEST_F(ParamPlayback, AppliedUpToReturnsTheRestUnchanged) {
  const ParamEvents rest = applyParamEventsUpTo({ev(1, "g", 0, 1), ev(3, "g", 1, 3)}, 2.0f);
  EXPECT_EQ(rest, (ParamEvents{ev(3, "g", 1, 3)}));
  EXPECT_TRUE(applyParamEventsUpTo({}, 2.0f).empty());
}

// 7 beats is 3000 ms at the 140 per minute these cases use.
TEST(BeatConversions, MillisecondsAndBeats) {
  EXPECT_EQ(beatToMs(7.0f), 3000.0f);
  EXPECT_EQ(beatToMs(0.0f), 0.0f);
  EXPECT_FLOAT_EQ(beatToMs(1.0f), 428.571442f);
  // The expected value differs from the plain b * 60000 / 140 in the last bits, so the
  // conversion's own order of float operations is pinned exactly.
  EXPECT_EQ(beatToMs(74.75f), 32035.712890625f);  // b * 60000 / 140 gives 32035.71484375
  EXPECT_EQ(msToBeat(3000.0f), 7.0f);
  EXPECT_EQ(msToBeat(3.0f), 0.007f);  // x * (140 / 60000) gives 0.00699999975
  // Negative milliseconds give negative beats by the same scale.
  EXPECT_EQ(msToBeat(-3000.0f), -7.0f);  // no lead-in subtracted
}

// A beat that lands on half a millisecond rounds to the even one.
TEST(MusicTransport, SeekRoundsToTheNearestWholeMillisecond) {
  // This test has no fixture; it installs the fake backend and opens the stream itself.
  auto& audio = audio::useFakeAudio();
  audio::audioStreamFromFile("zene.ogg");
  const struct {
    float beat;
    int ms;
    bool halfway;  // the beat is at an exact half millisecond
  } cases[] = {
      {1.0f, 429, false},  {7.0f, 3000, false}, {0.0f, 0, false}, {2.0f, 857, false}, {-1.0f, -429, false},
      {0x1.7e4b18p-8f, 2, true},    // 2.5 ms
      {0x1.0b9af8p-7f, 4, true},    // 3.5 ms
      {-0x1.7e4b18p-8f, -2, true},  // -2.5 ms
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.beat);
    if (c.halfway) {
      // Before the seek, the beat is checked to land exactly half a millisecond from the expected
      // value, so these rows test tie-breaking: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
      ASSERT_EQ(std::fabs(beatToMs(c.beat) - float(c.ms)), 0.5f);
    }
    seekMusicToBeat(c.beat);
    EXPECT_EQ(audio.lastSeekMs(), c.ms);
  }
  seekMusicToBeat(0x1.7e4b18p-8f);
  // 2 ms at 44100 Hz is 88.2 frames of 4 bytes, and the expected count is the whole-frame 88 times
  // 4.
  EXPECT_EQ(audio.lastSeekBytes(), 352u);  // 2 ms of 16-bit stereo at 44100 Hz
}

// The wrapper pauses the music, runs the action, returns its result and resumes; the action itself
// observes the paused state.
TEST(MusicTransport, WithMusicPausedPausesRunsAndResumes) {
  auto& audio = audio::useFakeAudio();
  audio::audioStreamFromFile("zene.ogg");
  audio::audioPlay();
  bool sawPaused = false;
  const int result = withMusicPaused([&] {
    sawPaused = audio.paused();
    return 17;
  });
  EXPECT_EQ(result, 17);
  EXPECT_TRUE(sawPaused);
  EXPECT_TRUE(audio.playing());

  // A failing action leaves the music paused and the failure goes on.
  EXPECT_THROW(withMusicPaused([] { throw std::runtime_error("boom"); }), std::runtime_error);
  EXPECT_TRUE(audio.paused());

  // When the music is not considered playing, only the action runs.
  musicPlayingVar().write(false);
  const int pausesBefore = audio.pauseCount();
  withMusicPaused([] {});
  EXPECT_EQ(audio.pauseCount(), pausesBefore);
  musicPlayingVar().write(true);
}

}  // namespace
}  // namespace quill::state
