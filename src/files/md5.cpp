/*
 * Computes MD5 digests of memory. processBlocks compresses whole 64-byte blocks into four state
 * words. Md5Context holds partial blocks and a 64-bit bit count between updates, and finish pads
 * the message, appends the count and emits the 16 bytes. md5Digest and md5OfBuffer wrap one-shot
 * use. The remaining helpers convert between the 16 bytes and four little-endian words, and format
 * those words as text.
 */
#include "files/md5.hpp"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

namespace quill::files {

// processBlocks loads message words with memcpy in host order, which gives the right words only on
// a little-endian host.
static_assert(std::endian::native == std::endian::little, "the archive format is little-endian");
namespace {

// Every shift passed here lies between 4 and 23, so neither shift reaches 32, which would be
// undefined.
inline std::uint32_t rotl(std::uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

// The round functions in their cheaper equivalent forms.
#define QF(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define QH(x, y, z) ((x) ^ (y) ^ (z))
#define QI(x, y, z) ((y) ^ ((x) | ~(z)))
// One step adds the round function, the message word and the constant to a, rotates the result,
// then adds b.
#define QSTEP(f, a, b, c, d, x, t, s) \
  a += f(b, c, d) + (x) + (t);        \
  a = rotl(a, s) + (b)
// G as the sum of two disjoint masks: the half without b is added early, so
// only one operation waits for the previous step.
#define QSTEPG(a, b, c, d, x, t, s) \
  a += ((c) & ~(d)) + (x) + (t);    \
  a += (b) & (d);                   \
  a = rotl(a, s) + (b)

// Digests whole 64-byte blocks straight from the input, at any alignment.
void processBlocks(std::uint32_t* state, const std::uint8_t* p, std::size_t blocks) {
  // The state is worked on in locals across all blocks and stored once at the end. With zero
  // blocks it comes back unchanged.
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (; blocks > 0; --blocks, p += 64) {
    std::uint32_t x[16];
    // memcpy instead of a cast keeps loads from unaligned input pointers valid.
    std::memcpy(x, p, 64);  // host order is little-endian
    // The block's starting state is saved so it can be added back after the 64 steps.
    const std::uint32_t aa = a, bb = b, cc = c, dd = d;

    // Round one takes the message words in order 0 through 15.
    QSTEP(QF, a, b, c, d, x[0], 0xd76aa478, 7);
    QSTEP(QF, d, a, b, c, x[1], 0xe8c7b756, 12);
    QSTEP(QF, c, d, a, b, x[2], 0x242070db, 17);
    QSTEP(QF, b, c, d, a, x[3], 0xc1bdceee, 22);
    QSTEP(QF, a, b, c, d, x[4], 0xf57c0faf, 7);
    QSTEP(QF, d, a, b, c, x[5], 0x4787c62a, 12);
    QSTEP(QF, c, d, a, b, x[6], 0xa8304613, 17);
    QSTEP(QF, b, c, d, a, x[7], 0xfd469501, 22);
    QSTEP(QF, a, b, c, d, x[8], 0x698098d8, 7);
    QSTEP(QF, d, a, b, c, x[9], 0x8b44f7af, 12);
    QSTEP(QF, c, d, a, b, x[10], 0xffff5bb1, 17);
    QSTEP(QF, b, c, d, a, x[11], 0x895cd7be, 22);
    QSTEP(QF, a, b, c, d, x[12], 0x6b901122, 7);
    QSTEP(QF, d, a, b, c, x[13], 0xfd987193, 12);
    QSTEP(QF, c, d, a, b, x[14], 0xa679438e, 17);
    QSTEP(QF, b, c, d, a, x[15], 0x49b40821, 22);

    // Round two takes word (1 + 5i) mod 16 at step i: 1, 6, 11, 0, and so on.
    QSTEPG(a, b, c, d, x[1], 0xf61e2562, 5);
    QSTEPG(d, a, b, c, x[6], 0xc040b340, 9);
    QSTEPG(c, d, a, b, x[11], 0x265e5a51, 14);
    QSTEPG(b, c, d, a, x[0], 0xe9b6c7aa, 20);
    QSTEPG(a, b, c, d, x[5], 0xd62f105d, 5);
    QSTEPG(d, a, b, c, x[10], 0x02441453, 9);
    QSTEPG(c, d, a, b, x[15], 0xd8a1e681, 14);
    QSTEPG(b, c, d, a, x[4], 0xe7d3fbc8, 20);
    QSTEPG(a, b, c, d, x[9], 0x21e1cde6, 5);
    QSTEPG(d, a, b, c, x[14], 0xc33707d6, 9);
    QSTEPG(c, d, a, b, x[3], 0xf4d50d87, 14);
    QSTEPG(b, c, d, a, x[8], 0x455a14ed, 20);
    QSTEPG(a, b, c, d, x[13], 0xa9e3e905, 5);
    QSTEPG(d, a, b, c, x[2], 0xfcefa3f8, 9);
    QSTEPG(c, d, a, b, x[7], 0x676f02d9, 14);
    QSTEPG(b, c, d, a, x[12], 0x8d2a4c8a, 20);

    // Round three takes word (5 + 3i) mod 16: 5, 8, 11, 14, and so on.
    QSTEP(QH, a, b, c, d, x[5], 0xfffa3942, 4);
    QSTEP(QH, d, a, b, c, x[8], 0x8771f681, 11);
    QSTEP(QH, c, d, a, b, x[11], 0x6d9d6122, 16);
    QSTEP(QH, b, c, d, a, x[14], 0xfde5380c, 23);
    QSTEP(QH, a, b, c, d, x[1], 0xa4beea44, 4);
    QSTEP(QH, d, a, b, c, x[4], 0x4bdecfa9, 11);
    QSTEP(QH, c, d, a, b, x[7], 0xf6bb4b60, 16);
    QSTEP(QH, b, c, d, a, x[10], 0xbebfbc70, 23);
    QSTEP(QH, a, b, c, d, x[13], 0x289b7ec6, 4);
    QSTEP(QH, d, a, b, c, x[0], 0xeaa127fa, 11);
    QSTEP(QH, c, d, a, b, x[3], 0xd4ef3085, 16);
    QSTEP(QH, b, c, d, a, x[6], 0x04881d05, 23);
    QSTEP(QH, a, b, c, d, x[9], 0xd9d4d039, 4);
    QSTEP(QH, d, a, b, c, x[12], 0xe6db99e5, 11);
    QSTEP(QH, c, d, a, b, x[15], 0x1fa27cf8, 16);
    QSTEP(QH, b, c, d, a, x[2], 0xc4ac5665, 23);

    // Round four takes word 7i mod 16: 0, 7, 14, 5, and so on.
    QSTEP(QI, a, b, c, d, x[0], 0xf4292244, 6);
    QSTEP(QI, d, a, b, c, x[7], 0x432aff97, 10);
    QSTEP(QI, c, d, a, b, x[14], 0xab9423a7, 15);
    QSTEP(QI, b, c, d, a, x[5], 0xfc93a039, 21);
    QSTEP(QI, a, b, c, d, x[12], 0x655b59c3, 6);
    QSTEP(QI, d, a, b, c, x[3], 0x8f0ccc92, 10);
    QSTEP(QI, c, d, a, b, x[10], 0xffeff47d, 15);
    QSTEP(QI, b, c, d, a, x[1], 0x85845dd1, 21);
    QSTEP(QI, a, b, c, d, x[8], 0x6fa87e4f, 6);
    QSTEP(QI, d, a, b, c, x[15], 0xfe2ce6e0, 10);
    QSTEP(QI, c, d, a, b, x[6], 0xa3014314, 15);
    QSTEP(QI, b, c, d, a, x[13], 0x4e0811a1, 21);
    QSTEP(QI, a, b, c, d, x[4], 0xf7537e82, 6);
    QSTEP(QI, d, a, b, c, x[11], 0xbd3af235, 10);
    QSTEP(QI, c, d, a, b, x[2], 0x2ad7d2bb, 15);
    QSTEP(QI, b, c, d, a, x[9], 0xeb86d391, 21);

    a += aa;
    b += bb;
    c += cc;
    d += dd;
  }
  state[0] = a;
  state[1] = b;
  state[2] = c;
  state[3] = d;
}

#undef QF
#undef QH
#undef QI
#undef QSTEP
#undef QSTEPG

}  // namespace

std::string md5Text(const MD5& d) {
  // Four 8-digit fields and three colons make 35 characters. With the terminator that is 36, which
  // fits in 40.
  char text[40];
  std::snprintf(text, sizeof text, "%08x:%08x:%08x:%08x", d.words[0], d.words[1], d.words[2],
                d.words[3]);
  return text;
}

// An empty list gives "[]".
std::string md5ListText(const std::vector<MD5>& ds) {
  std::string out = "[";
  for (std::size_t i = 0; i < ds.size(); ++i) {
    if (i > 0) out += ',';
    out += md5Text(ds[i]);
  }
  return out + "]";
}

// The bytes 01 02 03 04 give the word 0x04030201.
MD5 md5FromBytes(const std::uint8_t* bytes16) {
  MD5 d;
  for (int k = 0; k < 4; ++k) {
    const std::uint8_t* b = bytes16 + 4 * k;
    d.words[k] = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
                 std::uint32_t(b[3]) << 24;
  }
  return d;
}

void md5ToBytes(const MD5& d, std::uint8_t* out16) {
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 4; ++j) out16[4 * k + j] = std::uint8_t(d.words[k] >> (8 * j));
  }
}

Md5Context::Md5Context()
    : state_{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, count_{0, 0}, buffer_{} {}

void Md5Context::update(const std::uint8_t* data, std::size_t length) {
  if (length == 0) return;
  // This is the number of bytes already buffered. After 70 bytes the count is 560 bits, and (560
  // >> 3) & 63 = 6.
  std::size_t have = (count_[0] >> 3) & 63;
  // Bit count in two words; the length in bits wraps modulo 2^64.
  const std::uint64_t bits = (std::uint64_t(count_[1]) << 32 | count_[0]) +
                             (std::uint64_t(length) << 3);
  count_[0] = std::uint32_t(bits);
  count_[1] = std::uint32_t(bits >> 32);

  // A partial buffer is filled first. If the input still leaves it short of 64 bytes, the input
  // stays buffered and nothing is compressed.
  if (have > 0) {
    const std::size_t take = std::min<std::size_t>(64 - have, length);
    std::memcpy(buffer_ + have, data, take);
    data += take;
    length -= take;
    have += take;
    if (have < 64) return;
    processBlocks(state_, buffer_, 1);
  }
  // Whole blocks are digested straight from the caller's data without copying.
  const std::size_t blocks = length / 64;
  processBlocks(state_, data, blocks);
  data += blocks * 64;
  length -= blocks * 64;
  // The buffer is empty at this point, so the tail of fewer than 64 bytes goes at its start.
  if (length > 0) std::memcpy(buffer_, data, length);
}

void Md5Context::finish(std::uint8_t* out16) {
  // The length bytes are taken before padding, because the padding updates below also advance the
  // count.
  std::uint8_t lengthBytes[8];
  for (int j = 0; j < 4; ++j) {
    lengthBytes[j] = std::uint8_t(count_[0] >> (8 * j));
    lengthBytes[4 + j] = std::uint8_t(count_[1] >> (8 * j));
  }
  static const std::uint8_t padding[64] = {0x80};
  const std::size_t have = (count_[0] >> 3) & 63;
  // The padding brings the length to 56 mod 64, which leaves room for the 8 length bytes. With 6
  // bytes buffered, 50 are added and one final block follows. With 60 bytes buffered, 60 are added
  // and two blocks follow.
  update(padding, have < 56 ? 56 - have : 120 - have);
  update(lengthBytes, 8);
  MD5 d;
  for (int k = 0; k < 4; ++k) d.words[k] = state_[k];
  md5ToBytes(d, out16);
}

void md5Digest(const std::uint8_t* data, std::uint8_t* out16, std::int32_t length) {
  Md5Context ctx;
  // A zero or negative length skips update, which gives the digest of the empty message.
  if (length > 0) ctx.update(data, std::size_t(length));
  ctx.finish(out16);
}

MD5 md5OfBuffer(const std::uint8_t* data, std::int32_t length) {
  std::uint8_t out[16];
  md5Digest(data, out, length);
  return md5FromBytes(out);
}

}  // namespace quill::files
