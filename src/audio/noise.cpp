/*
 * A process-wide ran2 generator and two 65536-entry tables filled from it. Every draw, whatever
 * seed variable it is given, advances the same shared shuffle table, second generator and last
 * output. `initNoiseTables` fills the float table first and the byte table second, so any draws
 * made before it shift both tables. Readers mask each index to 16 bits and throw `InternalError`
 * until both tables exist.
 */
#include "audio/noise.hpp"

#include <memory>

#include "util/errors.hpp"
#include "util/float_to_int.hpp"

namespace quill::audio {
namespace {

// ran2: L'Ecuyer's two generators combined, with a Bays-Durham shuffle.
constexpr std::int32_t IM1 = 2147483563;
constexpr std::int32_t IM2 = 2147483399;
constexpr double AM = 1.0 / IM1;
constexpr std::int32_t IMM1 = IM1 - 1;
constexpr std::int32_t IA1 = 40014;
constexpr std::int32_t IA2 = 40692;
constexpr std::int32_t IQ1 = 53668;
constexpr std::int32_t IQ2 = 52774;
constexpr std::int32_t IR1 = 12211;
constexpr std::int32_t IR2 = 3791;
constexpr int NTAB = 32;
constexpr std::int32_t NDIV = 1 + IMM1 / NTAB;
constexpr double RNMX = 1.0 - 1.2e-7;

// A seed of -1 is not positive, so the first draw on it runs the warm-up; idum2 is the second
// generator, iy the last shuffled output and iv the shuffle table.
struct GeneratorState {
  std::int32_t seed = -1;
  std::int32_t idum2 = 123456789;
  std::int32_t iy = 0;
  std::int32_t iv[NTAB] = {};
};

GeneratorState& generator() {
  static GeneratorState g;
  return g;
}

// Schrage's method: a * x mod m without overflow.
std::int32_t step(std::int32_t x, std::int32_t a, std::int32_t q, std::int32_t r, std::int32_t m) {
  // With q = m / a and r = m % a, both products stay inside 32 bits; a negative result is lifted
  // by m.
  std::int32_t k = x / q;
  x = a * (x - k * q) - k * r;
  if (x < 0) x += m;
  return x;
}

struct Tables {
  std::unique_ptr<float[]> floats;
  std::unique_ptr<std::uint8_t[]> bytes;
};

Tables& tables() {
  static Tables t;
  return t;
}

// The cast to unsigned keeps the low bits of negative indices: -1 becomes 65535.
std::size_t wrap(int index) { return static_cast<std::uint32_t>(index) & 0xffffu; }

const float& floatEntry(int index) {
  const float* t = noiseFloatTable();
  if (t == nullptr) throw InternalError("noise tables read before they were filled");
  return t[wrap(index)];
}

}  // namespace

float randomUniform(std::int32_t& seed) {
  GeneratorState& g = generator();
  // A seed of 0 or below reseeds: it is negated, eight warm-up steps (j 39..32) are discarded and
  // the next 32 fill iv, from iv[31] down to iv[0].
  if (seed <= 0) {
    // -INT32_MIN does not exist; it is not positive either way, so it gives 1.
    seed = seed == INT32_MIN ? 1 : -seed;
    if (seed < 1) seed = 1;
    g.idum2 = seed;
    for (int j = NTAB + 7; j >= 0; --j) {
      seed = step(seed, IA1, IQ1, IR1, IM1);
      if (j < NTAB) g.iv[j] = seed;
    }
    g.iy = g.iv[0];
  }
  seed = step(seed, IA1, IQ1, IR1, IM1);
  g.idum2 = step(g.idum2, IA2, IQ2, IR2, IM2);
  // iy lies in 1..IMM1 and NDIV is 1 + IMM1/32, so j is always a slot from 0 to 31.
  int j = g.iy / NDIV;
  g.iy = g.iv[j] - g.idum2;
  g.iv[j] = seed;
  if (g.iy < 1) g.iy += IMM1;
  float temp = static_cast<float>(AM * g.iy);
  // Values too close to 1 are clamped so that the result stays below 1.
  if (static_cast<double>(temp) > RNMX) return static_cast<float>(RNMX);
  return temp;
}

float randomFloat() { return randomUniform(generator().seed); }

float randomSigned() { return 2.0f * randomFloat() - 1.0f; }

void initNoiseTables() {
  Tables& t = tables();
  auto floats = std::make_unique<float[]>(kNoiseTableSize);
  auto bytes = std::make_unique<std::uint8_t[]>(kNoiseTableSize);
  // The float table takes the draws before the byte table; the order fixes both tables' content.
  for (int i = 0; i < kNoiseTableSize; ++i) floats[i] = randomFloat();
  for (int i = 0; i < kNoiseTableSize; ++i) {
    float r = randomFloat();
    // The float-to-int cast truncates toward zero.
    bytes[i] = static_cast<std::uint8_t>(static_cast<std::int32_t>(r * 255.0f) & 0xff);
  }
  // Both tables are replaced only after both are built; calling again continues the sequence and
  // gives other content.
  t.floats = std::move(floats);
  t.bytes = std::move(bytes);
}

const float* noiseFloatTable() { return tables().floats.get(); }
const std::uint8_t* noiseByteTable() { return tables().bytes.get(); }

float noiseFloatAt(int index) { return floatEntry(index); }

// It checks for null itself instead of going through floatEntry.
std::uint8_t noiseByteAt(int index) {
  const std::uint8_t* t = noiseByteTable();
  if (t == nullptr) throw InternalError("noise tables read before they were filled");
  return t[wrap(index)];
}

float noiseSignedAt(int index) { return 2.0f * noiseFloatAt(index) - 1.0f; }

int noiseIntBelow(int bound, int index) {
  float x = noiseFloatAt(index);
  // The product is formed in double, rounded to float and then floored. For x 0.35 and bound 10,
  // 3.4999999 gives 3. With bound 0 the product is a tiny negative number, so the result is -1.
  float product = static_cast<float>(static_cast<double>(x) * (static_cast<double>(bound) - 1e-7));
  return floatToInt(product);
}

float noiseFloatAtOffset(int a, float b, float c) {
  // Only the low 16 bits of the sum matter, so it may wrap.
  auto sum = static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(floatToInt(b * c));
  return noiseFloatAt(static_cast<int>(sum & 0xffffu));
}

std::vector<float> randomFloats(int start, int count) {
  std::vector<float> out;
  if (count <= 0) return out;
  out.reserve(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    // The indices run on and wrap: start 65535 with count 2 reads 65535, then 0.
    out.push_back(noiseFloatAt(static_cast<int>((static_cast<std::uint32_t>(start) + static_cast<std::uint32_t>(k)) & 0xffffu)));
  }
  return out;
}

std::vector<float> noiseFloatsFrom(int start, int extra) {
  std::vector<float> out;
  if (extra < 0) return out;
  // extra 0 gives one value; counting in 64 bits keeps extra = INT_MAX from overflowing.
  std::int64_t n = static_cast<std::int64_t>(extra) + 1;
  out.reserve(static_cast<std::size_t>(n));
  for (std::int64_t k = 0; k < n; ++k) {
    out.push_back(noiseFloatAt(static_cast<int>((static_cast<std::int64_t>(start) + k) & 0xffff)));
  }
  return out;
}

int floatToInt(float v) { return floorToInt32(v); }

// Only the generator is reset; the tables stay, and the next randomFloat reseeds from -1.
void resetRandomGenerator() { generator() = GeneratorState{}; }

}  // namespace quill::audio
