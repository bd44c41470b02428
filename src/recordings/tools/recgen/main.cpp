// Writes the show's controller recordings as a C++ source of constant arrays.
//
// Each track is generated from a fixed seed so that every build compiles in the
// same events. The values move like a hand on a knob: gestures of small steps
// (slow wiggles and sweeps towards a target) separated by holds, never white
// noise. Only integer arithmetic is used, so the output does not depend on the
// compiler or the platform's floating point.
//
// Usage: recgen <output.cpp>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "util/standard_descriptors.hpp"

namespace {

struct Row {
  int time;
  int k;
};

// The plan of one track: its size, its first and last time, the exact range
// of its values and the rows that are fixed at its start and its end.
struct TrackPlan {
  const char* recording;
  int controller;
  int count;
  int firstTime;
  int lastTime;
  int kMin;
  int kMax;
  std::vector<Row> head;
  std::vector<Row> tail;
};

// A recording and whether it appears in the recordings map.
struct RecordingEntry {
  const char* name;
  bool listed;  // entered in the recordings map
};

const std::vector<RecordingEntry> kRecordings = {
    {"alma", true}, {"beta", true}, {"gamma", true}, {"delta", true},
    {"mu", true},   {"mu1", false}, {"chi", true},   {"chi1", true},
};

const std::vector<TrackPlan> kTracks = {
    {"alma", 21, 2126, 928, 66940, 5, 122, {}, {}},
    {"alma", 22, 2428, 982, 67129, 0, 116, {}, {}},
    {"beta", 8, 4253, 327, 62532, 0, 127, {}, {}},
    {"beta", 19, 2439, 2001, 67004, 0, 127, {}, {}},
    {"gamma", 9, 2578, 1857, 66879, 0, 127, {{1857, 8}, {1866, 16}, {1875, 24}, {1884, 31}}, {}},
    {"gamma", 19, 4, 34472, 44443, 3, 5, {}, {}},
    {"gamma", 20, 2373, 579, 67662, 0, 127, {}, {}},
    {"delta", 13, 4263, 88, 66469, 0, 127, {}, {}},
    {"delta", 18, 1, 24981, 24981, 79, 79, {{24981, 79}}, {}},
    {"delta", 22, 62, 30894, 48506, 63, 127, {}, {}},
    {"mu", 12, 2460, 53, 61961, 0, 127,
     {{53, 56}, {125, 55}, {566, 56}, {584, 57}, {593, 58}, {611, 60}},
     {{61952, 8}, {61961, 0}}},
    {"mu", 13, 3676, 359, 61898, 0, 127, {}, {}},
    {"mu", 22, 10, 15253, 61826, 65, 70, {}, {}},
    {"mu", 30, 2, 54031, 54074, 0, 127, {{54031, 127}, {54074, 0}}, {}},
    {"mu1", 19, 9, 40411, 57051, 5, 12, {}, {}},
    {"mu1", 21, 3, 52011, 56898, 80, 81, {}, {}},
    {"mu1", 22, 3199, 1695, 62073, 0, 127, {}, {}},
    {"chi", 12, 835, 1846, 62323, 1, 127, {}, {}},
    {"chi", 13, 1423, 1900, 62206, 0, 127, {}, {}},
    {"chi1", 22, 1640, 1762, 62202, 18, 127, {}, {}},
};

constexpr std::uint64_t kSeed = 0x51C0DE5EEDF00D17ull;
constexpr int kMaxAttempts = 100000;

// splitmix64: tiny, well mixed and fully specified, unlike std distributions.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform enough in [lo, hi]; the bias of the modulo is irrelevant here.
  int range(int lo, int hi) {
    return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1));
  }
  bool chance(int percent) { return range(0, 99) < percent; }

 private:
  std::uint64_t state_;
};

std::uint64_t trackSeed(const TrackPlan& plan, int attempt) {
  std::uint64_t h = 0xCBF29CE484222325ull;  // FNV-1a over the name
  for (const char* p = plan.recording; *p; ++p) {
    h = (h ^ static_cast<unsigned char>(*p)) * 0x100000001B3ull;
  }
  h ^= static_cast<std::uint64_t>(plan.controller) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(attempt) * 0xD1B54A32D192ED03ull;
  return kSeed ^ h;
}

int sign(int x) { return (x > 0) - (x < 0); }

// One value step from cur by d (d != 0) that stays in range and changes the
// value: bounce off the end it would cross, else take the nearest free value.
int stepWithin(int cur, int d, int lo, int hi) {
  if (cur + d >= lo && cur + d <= hi) return cur + d;
  if (cur - d >= lo && cur - d <= hi) return cur - d;
  return cur < hi ? cur + 1 : cur - 1;
}

// The free events of a track: value, whether it opens a gesture (a hold lies
// before it) and the length of the small gap before it when it does not.
struct Motion {
  std::vector<int> k;
  std::vector<bool> opensGesture;
  std::vector<int> gap;
};

class MotionBuilder {
 public:
  MotionBuilder(Rng& rng, const TrackPlan& plan, int freeCount)
      : rng_(rng), lo_(plan.kMin), hi_(plan.kMax), total_(freeCount) {}

  void emit(int k, bool opens, int gap) {
    m_.k.push_back(k);
    m_.opensGesture.push_back(opens);
    m_.gap.push_back(gap < 1 ? 1 : gap);
    cur_ = k;
  }
  int remaining() const { return total_ - static_cast<int>(m_.k.size()); }
  int cur() const { return cur_; }
  void setCur(int k) { cur_ = k; }

  // Turns the knob towards target in steady steps at a steady pace.
  void sweep(int target, int limit) {
    int step = rng_.chance(20) ? rng_.range(5, 9) : rng_.range(1, 4);
    int pace = rng_.range(4, 14);
    bool opens = true;
    for (int n = 0; n < limit && cur_ != target; ++n) {
      int dist = target - cur_;
      int d = sign(dist) * (std::abs(dist) < step ? std::abs(dist) : step);
      emit(cur_ + d, opens, pace + rng_.range(-2, 2));
      opens = false;
    }
  }

  // Small back-and-forth adjustments, mostly keeping their direction.
  void wiggle(int length) {
    int dir = rng_.chance(50) ? 1 : -1;
    for (int n = 0; n < length; ++n) {
      if (rng_.chance(25)) dir = -dir;
      // Draws are sequenced one per statement: argument order is unspecified.
      const int d = dir * rng_.range(1, 3);
      const int gap = rng_.range(6, 24);
      emit(stepWithin(cur_, d, lo_, hi_), n == 0, gap);
    }
  }

  // Brings the knob next to `land` over exactly `count` events, ending on a
  // different value than `land` itself (the event after it).
  void home(int land, int count) {
    int goal = land < hi_ ? land + 1 : land - 1;
    int pace = rng_.range(6, 16);
    for (int n = 0; n < count; ++n) {
      int left = count - n;
      int dist = goal - cur_;
      int next;
      if (dist == 0) {
        next = stepWithin(cur_, cur_ > land ? 1 : -1, lo_, hi_);
      } else {
        int mag = (std::abs(dist) + left - 1) / left;
        next = cur_ + sign(dist) * mag;
      }
      emit(next, n == 0, pace + rng_.range(-2, 2));
    }
  }

  Motion take() { return std::move(m_); }

 private:
  Rng& rng_;
  int lo_;
  int hi_;
  int total_;
  int cur_ = 0;
  Motion m_;
};

Motion buildMotion(Rng& rng, const TrackPlan& plan, int freeCount) {
  MotionBuilder b(rng, plan, freeCount);
  if (freeCount == 0) return b.take();
  const int lo = plan.kMin;
  const int hi = plan.kMax;
  if (plan.head.empty()) {
    b.emit(rng.range(lo, hi), true, 0);
  } else {
    b.setCur(plan.head.back().k);
  }
  // Long tracks visit both ends of their range on purpose; short ones are
  // left to chance and checked afterwards.
  bool wantHi = freeCount > 20;
  bool wantLo = freeCount > 20;
  const int hiAt = rng.range(0, freeCount * 3 / 4);
  const int loAt = rng.range(0, freeCount * 3 / 4);
  const int homeLen = plan.tail.empty() ? 0 : std::min(freeCount, rng.range(6, 20));

  while (b.remaining() > 0) {
    const int done = freeCount - b.remaining();
    const int room = b.remaining() - homeLen;
    if (room <= 0) {
      b.home(plan.tail.front().k, b.remaining());
      break;
    }
    if (wantHi && done >= hiAt && b.cur() != hi) {
      b.sweep(hi, room);
      wantHi = false;
    } else if (wantLo && done >= loAt && b.cur() != lo) {
      b.sweep(lo, room);
      wantLo = false;
    } else if (rng.chance(45) && hi > lo) {
      int target = rng.range(lo, hi);
      if (target == b.cur()) target = stepWithin(b.cur(), 1, lo, hi);
      b.sweep(target, std::min(room, 40));
    } else {
      // Sparse tracks are a few separate touches of the knob.
      b.wiggle(std::min(room, freeCount > 20 ? rng.range(3, 25) : rng.range(1, 2)));
    }
  }
  return b.take();
}

// Spreads the weights over exactly `extra` milliseconds in proportion, on top
// of one millisecond per gap, so the gaps sum to extra + weights.size().
std::vector<int> spreadGaps(const std::vector<std::uint64_t>& weights, std::uint64_t extra) {
  std::uint64_t total = 0;
  for (auto w : weights) total += w;
  std::vector<int> gaps;
  std::uint64_t cum = 0;
  std::uint64_t prev = 0;
  for (auto w : weights) {
    cum += w;
    std::uint64_t at = extra * cum / total;
    gaps.push_back(1 + static_cast<int>(at - prev));
    prev = at;
  }
  return gaps;
}

bool placeTimes(Rng& rng, const TrackPlan& plan, const Motion& motion, std::vector<Row>& rows) {
  const int n = plan.count;
  const int headN = static_cast<int>(plan.head.size());
  const int tailN = static_cast<int>(plan.tail.size());
  if (headN + tailN >= n) return true;  // every time is fixed
  // Times run from anchor a to anchor b, both fixed; the events between are free.
  const int a = headN > 0 ? headN - 1 : 0;
  const int b = tailN > 0 ? n - tailN : n - 1;
  rows[a].time = headN > 0 ? plan.head.back().time : plan.firstTime;
  rows[b].time = tailN > 0 ? plan.tail.front().time : plan.lastTime;
  const int span = rows[b].time - rows[a].time;
  const int gapCount = b - a;
  if (span < gapCount) return false;

  std::vector<std::uint64_t> weights;
  std::vector<int> holdIndex;
  std::vector<std::uint64_t> holdRaw;
  std::uint64_t small = 0;
  std::uint64_t rawSum = 0;
  for (int j = a + 1; j <= b; ++j) {
    const int f = j - headN;  // index into the free motion, if free
    const bool isFree = f >= 0 && f < static_cast<int>(motion.k.size());
    if (isFree && motion.opensGesture[f]) {
      std::uint64_t raw = static_cast<std::uint64_t>(rng.range(1, 100));
      if (rng.chance(15)) raw *= static_cast<std::uint64_t>(rng.range(3, 8));
      holdIndex.push_back(static_cast<int>(weights.size()));
      holdRaw.push_back(raw);
      rawSum += raw;
      weights.push_back(0);
    } else {
      const int g = isFree ? motion.gap[f] : rng.range(8, 30);
      small += static_cast<std::uint64_t>(g);
      weights.push_back(static_cast<std::uint64_t>(g));
    }
  }
  // Holds take what the gestures leave of the span, but at least a fifth of
  // it, so that even busy tracks rest now and then.
  if (!holdIndex.empty()) {
    const std::uint64_t spanU = static_cast<std::uint64_t>(span);
    std::uint64_t holdTotal = spanU > small ? spanU - small : 0;
    if (holdTotal < spanU / 5) holdTotal = spanU / 5;
    for (std::size_t i = 0; i < holdIndex.size(); ++i) {
      std::uint64_t w = holdTotal * holdRaw[i] / rawSum;
      weights[static_cast<std::size_t>(holdIndex[i])] = w < 1 ? 1 : w;
    }
  }
  const auto gaps = spreadGaps(weights, static_cast<std::uint64_t>(span - gapCount));
  for (int j = a + 1; j < b; ++j) rows[j].time = rows[j - 1].time + gaps[static_cast<std::size_t>(j - a - 1)];
  return rows[b - 1].time + gaps.back() == rows[b].time;
}

bool satisfies(const TrackPlan& plan, const std::vector<Row>& rows) {
  if (static_cast<int>(rows.size()) != plan.count) return false;
  if (rows.front().time != plan.firstTime || rows.back().time != plan.lastTime) return false;
  int lo = 127;
  int hi = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].k < plan.kMin || rows[i].k > plan.kMax) return false;
    lo = std::min(lo, rows[i].k);
    hi = std::max(hi, rows[i].k);
    if (i > 0 && rows[i].time <= rows[i - 1].time) return false;
    if (i > 0 && rows[i].k == rows[i - 1].k) return false;  // every event is a change
  }
  if (lo != plan.kMin || hi != plan.kMax) return false;
  for (std::size_t i = 0; i < plan.head.size(); ++i) {
    if (rows[i].time != plan.head[i].time || rows[i].k != plan.head[i].k) return false;
  }
  const std::size_t off = rows.size() - plan.tail.size();
  for (std::size_t i = 0; i < plan.tail.size(); ++i) {
    if (rows[off + i].time != plan.tail[i].time || rows[off + i].k != plan.tail[i].k) return false;
  }
  return true;
}

bool generateTrack(const TrackPlan& plan, std::vector<Row>& out) {
  const int headN = static_cast<int>(plan.head.size());
  const int tailN = static_cast<int>(plan.tail.size());
  const int freeCount = plan.count - headN - tailN;
  for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
    Rng rng(trackSeed(plan, attempt));
    std::vector<Row> rows(static_cast<std::size_t>(plan.count), Row{0, 0});
    for (int i = 0; i < headN; ++i) rows[i] = plan.head[i];
    for (int i = 0; i < tailN; ++i) rows[plan.count - tailN + i] = plan.tail[i];
    const Motion motion = buildMotion(rng, plan, freeCount);
    for (int i = 0; i < freeCount; ++i) rows[headN + i].k = motion.k[i];
    if (!placeTimes(rng, plan, motion, rows)) continue;
    if (satisfies(plan, rows)) {
      out = std::move(rows);
      return true;
    }
  }
  return false;
}

std::string arrayName(const TrackPlan& plan) {
  return std::string("k_") + plan.recording + "_" + std::to_string(plan.controller);
}

std::string render(const std::vector<std::vector<Row>>& tracks) {
  std::ostringstream o;
  o << "// Generated by recgen from a fixed seed; do not edit.\n"
    << "#include \"recordings/compiled.hpp\"\n\n"
    << "namespace quill::rec {\nnamespace {\n\n";
  for (std::size_t t = 0; t < kTracks.size(); ++t) {
    o << "constexpr Ev " << arrayName(kTracks[t]) << "[] = {\n";
    const auto& rows = tracks[t];
    for (std::size_t i = 0; i < rows.size(); ++i) {
      o << (i % 8 == 0 ? "    " : " ") << '{' << rows[i].time << ',' << rows[i].k << "/127.f},";
      if (i % 8 == 7 || i + 1 == rows.size()) o << '\n';
    }
    o << "};\n";
  }
  o << '\n';
  for (const auto& rec : kRecordings) {
    o << "constexpr ControllerTrack k_" << rec.name << "[] = {";
    const char* sep = "";
    for (const auto& plan : kTracks) {
      if (std::string(plan.recording) != rec.name) continue;
      o << sep << '{' << plan.controller << ", " << arrayName(plan) << '}';
      sep = ", ";
    }
    o << "};\n";
  }
  o << "\nconstexpr CompiledRecording kAll[] = {\n";
  for (const auto& rec : kRecordings) {
    o << "    {\"" << rec.name << "\", k_" << rec.name << ", " << (rec.listed ? "true" : "false")
      << "},\n";
  }
  o << "};\n\n}  // namespace\n\n"
    << "std::span<const CompiledRecording> compiledRecordings() { return kAll; }\n\n"
    << "}  // namespace quill::rec\n";
  return o.str();
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  if (argc != 2) {
    std::cerr << "usage: recgen <output.cpp>\n";
    return 1;
  }
  std::vector<std::vector<Row>> tracks;
  for (const auto& plan : kTracks) {
    std::vector<Row> rows;
    if (!generateTrack(plan, rows)) {
      std::cerr << "recgen: no track satisfies " << plan.recording << " controller "
                << plan.controller << '\n';
      return 1;
    }
    tracks.push_back(std::move(rows));
  }
  const std::string text = render(tracks);
  const std::string out = argv[1];
  const std::string tmp = out + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << text;
    if (!f.flush()) {
      std::cerr << "recgen: cannot write " << tmp << '\n';
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), out.c_str()) != 0) {
    std::cerr << "recgen: cannot rename " << tmp << " to " << out << '\n';
    return 1;
  }
  return 0;
}
