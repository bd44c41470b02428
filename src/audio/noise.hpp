#pragma once
// The seeded ran2 generator and the two 65536-entry noise tables filled from
// it once at start-up: the same content on every run.
#include <cstdint>
#include <vector>

namespace quill::audio {

inline constexpr int kNoiseTableSize = 65536;

// One draw of the generator on the given seed variable: a float in (0, 1).
float randomUniform(std::int32_t& seed);
float randomFloat();   // on the process-wide seed (initially -1)
float randomSigned();  // 2 * randomFloat() - 1

// Fills both tables: floats from draws 1..65536, bytes from draws 65537..131072.
void initNoiseTables();
inline void fillNoiseTables() { initNoiseTables(); }

// nullptr before initNoiseTables.
const float* noiseFloatTable();
const std::uint8_t* noiseByteTable();

// Readers; every index wraps to its low 16 bits. They need the filled tables.
float noiseFloatAt(int index);
inline float noiseFloat(int index) { return noiseFloatAt(index); }
std::uint8_t noiseByteAt(int index);
float noiseSignedAt(int index);
int noiseIntBelow(int bound, int index);
float noiseFloatAtOffset(int a, float b, float c);
std::vector<float> randomFloats(int start, int count);
std::vector<float> noiseFloatsFrom(int start, int extra);
// Rounded down (floor); NaN gives 0, values beyond the 32-bit range its nearest end.
int floatToInt(float v);

// Back to process start (seed -1, tables kept); for tests of the generator.
void resetRandomGenerator();

}  // namespace quill::audio
