// frames_bench [FRAMES] [ROUNDS]: starts like the show (audio fake, held
// clock) and times the show's frames in every beat segment of the timeline
// (show::timelineSegments), segment after segment in the show's order, so
// texture filters left behind by earlier segments are the ones the show
// would leave.
//
// The recording cursors only move forward, so the playback state (cursors,
// integrators, parameter playback) is reset before every round of every
// segment: each timed frame then samples the controller values the show has
// at its beat, and every round does the same work.
//
// Per segment on standard error: steps per frame, wall milliseconds and CPU
// milliseconds per frame (all threads of the process, llvmpipe's included;
// steadier than wall time on a busy machine) and frames per second, each the
// median over the rounds. Then, for the slowest segment, the milliseconds per
// frame of each render step, the window clear and the swap, each timed between
// two glFinish calls (so their sum runs a little above the frame time). The
// last line on standard output: "min_fps <f>".
#include <GL/freeglut.h>
#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "audio/fake_audio.hpp"
#include "audio/timebase.hpp"
#include "framework/gl_state.hpp"
#include "show/demo.hpp"
#include "show/frame.hpp"
#include "show/startup_state.hpp"
#include "show/timeline.hpp"
#include "show/tools/bench_setup.hpp"
#include "show/tools/bench_timing.hpp"
#include "state/cells.hpp"
#include "util/exit.hpp"
#include "util/standard_descriptors.hpp"

namespace {

using namespace quill;

using show::SegmentBeats;
using show::TimelineSegment;

// "16-64", "96-144 even", "144-end".
std::string segmentName(const TimelineSegment& s) {
  char range[64];
  if (s.to == show::showEndBeat) std::snprintf(range, sizeof range, "%g-end", static_cast<double>(s.from));
  else std::snprintf(range, sizeof range, "%g-%g", static_cast<double>(s.from), static_cast<double>(s.to));
  switch (s.beats) {
    case SegmentBeats::All: return range;
    case SegmentBeats::Even: return std::string(range) + " even";
    case SegmentBeats::Odd: return std::string(range) + " odd";
  }
  return range;
}

// Frame i of n, spread evenly and in increasing order over the segment's beats
// (over its even or odd beats only when asked: the pairs of beats counted from
// `from`, which is then an even beat).
static_assert(std::ranges::all_of(show::timelineSegments, [](const TimelineSegment& s) {
  return s.beats == SegmentBeats::All ||
         (s.from == static_cast<float>(static_cast<int>(s.from)) && static_cast<int>(s.from) % 2 == 0);
}));
float beatOf(const TimelineSegment& s, int i, int n) {
  const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
  if (s.beats == SegmentBeats::All) return s.from + f * (s.to - s.from);
  const int pairs = static_cast<int>((s.to - s.from) / 2.0f);
  const float within = f * static_cast<float>(pairs);
  const int pair = std::min(pairs - 1, static_cast<int>(within));
  const float odd = s.beats == SegmentBeats::Odd ? 1.0f : 0.0f;
  return s.from + 2.0f * static_cast<float>(pair) + odd + (within - static_cast<float>(pair));
}

void setBeat(float beat) { audio::useFakeAudio().holdAtBeat(beat); }

using bench::median;

double finishedMs(const std::function<void()>& action) { return bench::timed(action).wallMs; }

const char* stepName(show::FrameStep kind) {
  switch (kind) {
    case show::FrameStep::Scene: return "scene";
    case show::FrameStep::Colouring: return "colouring";
    case show::FrameStep::AdditiveLayer: return "additive layer";
    case show::FrameStep::Lcd: return "lcd";
    case show::FrameStep::SecondAdditiveLayer: return "second additive layer";
    case show::FrameStep::Blur: return "blur";
  }
  return "?";
}

// Milliseconds summed per label, in the order the labels first came.
struct Breakdown {
  std::vector<std::pair<std::string, double>> rows;
  void add(const std::string& label, double ms) {
    for (auto& [l, total] : rows)
      if (l == label) {
        total += ms;
        return;
      }
    rows.emplace_back(label, ms);
  }
};

// The frame's steps, each action wrapped to add its time under its place and
// kind.
std::vector<show::RenderStep> timedSteps(float sceneMs, Breakdown& times) {
  const std::vector<show::FrameStep> kinds = show::timelineAt(audio::beatOfSceneMs(sceneMs));
  std::vector<show::RenderStep> steps = show::renderStepsFor(kinds, sceneMs);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string label = std::to_string(i + 1) + " " + stepName(kinds[i]);
    std::visit(
        [&](auto& step) {
          step.action = [inner = step.action, label, &times] { times.add(label, finishedMs(inner)); };
        },
        steps[i]);
  }
  return steps;
}

// One displayed frame as the framework's display callback draws it; with
// `times`, the window clear, each render step and the swap are timed apart.
void showFrame(Breakdown* times) {
  const auto run = [times](const char* label, const std::function<void()>& action) {
    if (times) times->add(label, finishedMs(action));
    else action();
  };
  fw::disableScissor();
  fw::resetGLState();
  run("window clear", [] { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); });
  if (times)
    show::displayFrameWith([times] {
      show::renderFrameWith([times](float sceneMs) { return timedSteps(sceneMs, *times); });
    });
  else
    show::displayFrame();
  run("swap", glutSwapBuffers);
}

// The segment's frames from a fresh playback state.
void playSegment(const TimelineSegment& s, int frames, Breakdown* times = nullptr) {
  for (int i = 0; i < frames; ++i) {
    setBeat(beatOf(s, i, frames));
    showFrame(times);
  }
}

// One round, per frame.
bench::Timing timeRound(const TimelineSegment& s, int frames) {
  show::restartPlayback();
  const bench::Timing t = bench::timed([&] { playSegment(s, frames); });
  return {t.wallMs / frames, t.cpuMs / frames};
}

void printBreakdown(const TimelineSegment& s, int frames, int rounds) {
  Breakdown times;
  for (int r = 0; r < rounds; ++r) {
    show::restartPlayback();
    playSegment(s, frames, &times);
  }
  std::fprintf(stderr, "ms per frame by step in %s:\n", segmentName(s).c_str());
  double sum = 0;
  for (const auto& [label, total] : times.rows) {
    const double ms = total / (static_cast<double>(frames) * rounds);
    sum += ms;
    std::fprintf(stderr, "  %-24s %6.2f\n", label.c_str(), ms);
  }
  std::fprintf(stderr, "  %-24s %6.2f\n", "sum", sum);
}

void runBenchmark(int frames, int rounds) {
  double minFps = 1e9;
  const TimelineSegment* slowest = &show::timelineSegments[0];
  std::fprintf(stderr, "%-12s %5s %10s %10s %7s\n", "segment", "steps", "frame_ms", "cpu_ms", "fps");
  for (const TimelineSegment& s : show::timelineSegments) {
    const std::size_t steps = show::timelineAt(beatOf(s, 0, frames)).size();
    timeRound(s, std::min(frames, 5));  // warm-up: shader variants, caches
    std::vector<double> wall, cpu;
    for (int r = 0; r < rounds; ++r) {
      const bench::Timing t = timeRound(s, frames);
      wall.push_back(t.wallMs);
      cpu.push_back(t.cpuMs);
    }
    const double frameMs = median(wall);
    const double fps = 1000.0 / frameMs;
    if (fps < minFps) slowest = &s;
    minFps = std::min(minFps, fps);
    std::fprintf(stderr, "%-12s %5zu %10.2f %10.2f %7.1f\n", segmentName(s).c_str(), steps, frameMs, median(cpu), fps);
  }
  printBreakdown(*slowest, frames, rounds);
  std::printf("min_fps %.1f\n", minFps);
  exitProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  int frames = 30, rounds = 5;
  if (!bench::readCounts(argc, argv, "frames_bench", "FRAMES", frames, "ROUNDS", rounds)) return 1;
  setBeat(0.0f);
  show::runShow([frames, rounds] { runBenchmark(frames, rounds); });
}
