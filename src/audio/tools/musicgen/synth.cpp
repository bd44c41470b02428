/*
 * Renders the show's music into two float stereo buses and mixes them down to interleaved 16-bit
 * samples. Each instrument function adds one note or hit into a Mix from a start frame, and
 * Mix::add drops frames outside the buffer, so notes running past the end are cut off. The beat
 * loop places every part by beat number through beatFrame. The final pass scales the pad-and-bass
 * bus by duck(), soft-clips with tanh, fades the last two seconds and scales by 30000. One
 * fixed-seed Noise is shared by hats and claps, so their call order shapes each hit's noise.
 */
#include "audio/tools/musicgen/synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace quill::audio::music {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBeatsPerChord = 16;
constexpr int kLastBeat = 176;  // the groove stops here, the pad rings out

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Chord {
  int root;                 // bass note
  std::array<int, 4> tones; // pad and arpeggio
};

// Am - F - C - G, each 16 beats.
const std::array<Chord, 4> kProgression{{
    {33, {57, 60, 64, 69}},
    {29, {53, 57, 60, 65}},
    {36, {55, 60, 64, 67}},
    {31, {55, 59, 62, 67}},
}};

const Chord& chordAtBeat(int beat) {
  // Negative beats take the first chord; otherwise the four chords repeat every 64 beats, so beat
  // 40 gives index 2, the C chord.
  int i = beat < 0 ? 0 : (beat / kBeatsPerChord) % static_cast<int>(kProgression.size());
  return kProgression[static_cast<std::size_t>(i)];
}

struct Mix {
  std::vector<float> left, right;
  int frames;

  explicit Mix(int n) : left(static_cast<std::size_t>(n)), right(static_cast<std::size_t>(n)), frames(n) {}

  void add(int frame, float v, float pan) {  // pan -1..1
    if (frame < 0 || frame >= frames) return;
    // Pan 0 gives about 0.707 on each side; pan -1 gives about 1.414 on the left and nothing on
    // the right.
    left[static_cast<std::size_t>(frame)] += v * (1.0f - pan) * 0.5f * 1.4142f;
    right[static_cast<std::size_t>(frame)] += v * (1.0f + pan) * 0.5f * 1.4142f;
  }
};

struct Noise {
  std::uint32_t s = 0x1234567u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

int beatFrame(double beat) { return kLeadInFrames + static_cast<int>(std::lround(beat * kBeatFrames)); }

void kick(Mix& m, int start) {
  double phase = 0.0;
  const int len = kSampleRate * 3 / 10;
  for (int i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Pitch falls from 158 Hz toward 48 Hz; accumulating phase keeps the sweep continuous, and the
    // second term adds a short click.
    double f = 48.0 + 110.0 * std::exp(-t * 28.0);
    phase += 2.0 * kPi * f / kSampleRate;
    double v = std::sin(phase) * std::exp(-t * 8.0) + 0.35 * std::exp(-t * 500.0);
    m.add(start + i, static_cast<float>(0.85 * v), 0.0f);
  }
}

void hat(Mix& m, Noise& n, int start, float level, float pan) {
  float prev = 0.0f;
  const int len = kSampleRate / 12;
  for (int i = 0; i < len; ++i) {
    float x = n.next();
    float high = x - prev;  // crude high-pass: the hiss without the rumble
    prev = x;
    float env = std::exp(-static_cast<float>(i) / kSampleRate * 55.0f);
    m.add(start + i, level * high * env, pan);
  }
}

void clap(Mix& m, Noise& n, int start) {
  float low = 0.0f;
  const int len = kSampleRate / 4;
  for (int i = 0; i < len; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    // Three quick bursts, then a tail.
    double env = t < 0.03 ? std::exp(-std::fmod(t, 0.01) * 300.0) : std::exp(-(t - 0.03) * 22.0);
    float x = n.next();
    low += 0.35f * (x - low);
    m.add(start + i, static_cast<float>(0.22 * env) * (x - low), -0.1f);
  }
}

void bassNote(Mix& m, int start, int len, double hz) {
  double phase = 0.0;
  float low = 0.0f;
  // Rings 882 frames past len; the caller shortens len by as much, so each eighth ends at 9450
  // frames, half a beat.
  for (int i = 0; i < len + kSampleRate / 50; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    phase += hz / kSampleRate;
    float saw = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
    // The filter coefficient starts at 0.14 and settles to 0.04, so each note opens bright and
    // darkens.
    float cutoff = static_cast<float>(0.04 + 0.10 * std::exp(-t * 18.0));
    low += cutoff * (saw - low);
    float env = i < len ? 1.0f - std::exp(-static_cast<float>(i) / 60.0f) : std::exp(-static_cast<float>(i - len) / 200.0f);
    m.add(start + i, 0.30f * low * env, 0.0f);
  }
}

void padChord(Mix& m, int start, int len, const Chord& c, float level) {
  const int release = kSampleRate / 2;
  // Only the first three chord tones are played, panned -0.6, 0 and 0.6.
  for (std::size_t v = 0; v < 3; ++v) {
    double hz = noteHz(c.tones[v]);
    float pan = static_cast<float>(v) * 0.6f - 0.6f;
    for (int detune = -1; detune <= 1; detune += 2) {
      double f = hz * (1.0 + 0.0025 * detune);
      double phase = 0.13 * static_cast<double>(v) + 0.37 * (detune + 1);
      float low = 0.0f;
      for (int i = 0; i < len + release; ++i) {
        phase += f / kSampleRate;
        float saw = static_cast<float>(2.0 * (phase - std::floor(phase)) - 1.0);
        low += 0.06f * (saw - low);
        // Rises linearly over 0.25 s; after len the level decays with a 0.12 s time constant
        // through the extra half second.
        float attack = std::min(1.0f, static_cast<float>(i) / (kSampleRate * 0.25f));
        float env = i < len ? attack : attack * std::exp(-static_cast<float>(i - len) / (kSampleRate * 0.12f));
        // Detune -1 gives pan 0 and detune +1 gives the voice's own pan, so each voice's two
        // copies spread between the centre and its side.
        m.add(start + i, level * low * env, pan * static_cast<float>(detune) * 0.5f + pan * 0.5f);
      }
    }
  }
}

void arpNote(Mix& m, int start, double hz, float pan) {
  double phase = 0.0;
  const int len = kSampleRate / 5;
  for (int i = 0; i < len; ++i) {
    phase += hz / kSampleRate;
    double p = phase - std::floor(phase);
    double tri = 4.0 * std::abs(p - 0.5) - 1.0;
    double env = std::exp(-static_cast<double>(i) / kSampleRate * 14.0) * std::min(1.0, i / 80.0);
    m.add(start + i, static_cast<float>(0.11 * tri * env), pan);
  }
}

// Pad and bass duck after every kick, so the beat stands out.
float duck(int frame) {
  if (frame < kLeadInFrames) return 1.0f;
  int since = (frame - kLeadInFrames) % kBeatFrames;
  // No ducking from beat 176 on; before that, gain is 0.4 right on a beat and about 0.78 after
  // 5292 frames (0.12 s).
  if ((frame - kLeadInFrames) / kBeatFrames >= kLastBeat) return 1.0f;
  return 1.0f - 0.6f * std::exp(-static_cast<float>(since) / (kSampleRate * 0.12f));
}

}  // namespace

std::vector<std::int16_t> synthesiseShowMusic(int frames) {
  frames = std::max(frames, 0);
  Mix beatLayer(frames);  // kick, hats, clap, arpeggio: not ducked
  Mix tonal(frames);      // pad and bass: ducked
  Noise noise;

  // Lead-in: the first chord swells in, no hits.
  padChord(tonal, 0, kLeadInFrames, kProgression[0], 0.035f);

  for (int beat = 0; beat < kLastBeat; ++beat) {
    int at = beatFrame(beat);
    // A shorter buffer ends the loop early; later hits within a beat still go through Mix::add,
    // which drops frames past the end.
    if (at >= frames) break;
    const Chord& chord = chordAtBeat(beat);
    kick(beatLayer, at);
    if (beat % kBeatsPerChord == 0) {
      padChord(tonal, at, kBeatsPerChord * kBeatFrames, chord, 0.05f);
    }
    // Bass in eighths: root, root, octave, root.
    static const int pattern[2] = {0, 12};
    for (int e = 0; e < 2; ++e) {
      // Over two beats (beat*2+e)%4 runs 0, 1, 2, 3 and only 2 takes the octave; for A minor, root
      // 33 plays 45, 45, 57, 45.
      int note = chord.root + 12 + pattern[(beat * 2 + e) % 4 == 2 ? 1 : 0];
      bassNote(tonal, beatFrame(beat + 0.5 * e), kBeatFrames / 2 - kSampleRate / 50, noteHz(note));
    }
    if (beat >= 16) hat(beatLayer, noise, beatFrame(beat + 0.5), 0.16f, 0.3f);
    if (beat >= 48) hat(beatLayer, noise, beatFrame(beat + 0.75), 0.07f, -0.3f);
    if (beat >= 32 && beat % 2 == 1) clap(beatLayer, noise, at);
    if (beat >= 32 && (beat < 96 || beat >= 112)) {
      for (int s = 0; s < 4; ++s) {
        int step = beat * 4 + s;
        int tone = chord.tones[static_cast<std::size_t>(step % 4)] + 12;
        arpNote(beatLayer, beatFrame(beat + 0.25 * s), noteHz(tone), (step % 2 == 0) ? -0.5f : 0.5f);
      }
    }
  }
  // The last chord rings out after the groove.
  int end = beatFrame(kLastBeat);
  if (end < frames) padChord(tonal, end, kSampleRate, chordAtBeat(0), 0.05f);

  std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
  const int fade = kSampleRate * 2;
  for (int i = 0; i < frames; ++i) {
    float d = duck(i);
    // Linear fade over the last 88200 frames: 44100 frames from the end the gain is 0.5.
    float gain = i > frames - fade ? static_cast<float>(frames - i) / fade : 1.0f;
    auto idx = static_cast<std::size_t>(i);
    // tanh keeps each side inside (-1, 1), so the product with 30000 always fits int16.
    float l = std::tanh((beatLayer.left[idx] + d * tonal.left[idx]) * 0.9f) * gain;
    float r = std::tanh((beatLayer.right[idx] + d * tonal.right[idx]) * 0.9f) * gain;
    out[idx * 2] = static_cast<std::int16_t>(std::lround(l * 30000.0f));
    out[idx * 2 + 1] = static_cast<std::int16_t>(std::lround(r * 30000.0f));
  }
  return out;
}

}  // namespace quill::audio::music
