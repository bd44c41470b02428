#pragma once
// Readers of the current beat and of the float noise table, driven by the
// music clock.
#include <cstdint>
#include <vector>

namespace quill::show {

inline constexpr float noiseEntriesPerMs = 77.3f;

// Pure forms of the noise readers, for a given music time in milliseconds.
// The noise-table index for scene time times rate, rounded up (ceiling, not
// floor) and wrapped to 0..65535 (the low 16 bits; -1 reads 65535).
std::uint16_t noiseIndexAt(float musicMs, float entriesPerMs);
// The n indices following noiseIndexAt(musicMs, 77.3), wrapped; empty for n < 1.
std::vector<std::uint16_t> noiseRunIndices(float musicMs, int count);

// Each reads the music clock once.
float currentBeat();  // audio::clockBeat
float noiseNow();
float noiseNowAtRate(float entriesPerMs);
std::vector<float> noiseRunNow(int count);

}  // namespace quill::show
