#pragma once
// An exact reference for the shortest digits of a float: Burger and Dybvig's
// free-format digit generation on unbounded integers, with the boundaries
// included when the significand is even (a reader rounds ties to even), and a
// final digit that is exactly halfway taken upward. Slow and plain on purpose;
// it shares nothing with the printer.
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace quill::reference {

// A natural number below 2^256 in base 2^32, least significant limb first;
// the largest the digit loop meets is about 2^206.
struct Natural {
  std::array<std::uint32_t, 8> limbs{};
};

inline Natural natural(std::uint64_t v, int shift = 0) {
  Natural a;
  const unsigned __int128 wide = static_cast<unsigned __int128>(v) << (shift % 32);
  for (int i = 0; i < 3; ++i) a.limbs.at(std::size_t(shift / 32 + i)) = std::uint32_t(wide >> (32 * i));
  return a;
}

inline Natural times(const Natural& a, std::uint32_t k) {
  Natural r;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < r.limbs.size(); ++i) {
    const std::uint64_t v = std::uint64_t(a.limbs[i]) * k + carry;
    r.limbs[i] = std::uint32_t(v);
    carry = v >> 32;
  }
  if (carry != 0) throw std::overflow_error("reference natural overflow");
  return r;
}

inline Natural plus(const Natural& a, const Natural& b) {
  Natural r;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < r.limbs.size(); ++i) {
    const std::uint64_t v = carry + a.limbs[i] + b.limbs[i];
    r.limbs[i] = std::uint32_t(v);
    carry = v >> 32;
  }
  if (carry != 0) throw std::overflow_error("reference natural overflow");
  return r;
}

// a - b for a >= b.
inline Natural minus(const Natural& a, const Natural& b) {
  Natural r;
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < r.limbs.size(); ++i) {
    std::int64_t v = std::int64_t(a.limbs[i]) - borrow - b.limbs[i];
    borrow = v < 0 ? 1 : 0;
    if (v < 0) v += std::int64_t(1) << 32;
    r.limbs[i] = std::uint32_t(v);
  }
  return r;
}

inline int compare(const Natural& a, const Natural& b) {
  for (std::size_t i = a.limbs.size(); i-- > 0;) {
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
  }
  return 0;
}

// x = 0.digits x 10^point; tie says the last digit was an exact halfway choice.
struct ShortestDigits {
  std::string digits;
  int point = 0;
  bool tie = false;
};

// For a positive finite float.
inline ShortestDigits shortestDigits(float x) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(x);
  const int biased = int(bits >> 23);
  const std::uint64_t f = biased == 0 ? (bits & 0x7fffffu) : ((bits & 0x7fffffu) | 0x800000u);
  const int e = biased == 0 ? -149 : biased - 150;
  // The gap above is twice the gap below only at a power of two above the
  // smallest normal binade.
  const bool unequalGaps = f == 0x800000u && biased > 1;
  const bool inclusive = f % 2 == 0;

  // x = r/s; the rounding interval is (r - mMinus, r + mPlus) / s.
  Natural r, s, mPlus, mMinus;
  if (e >= 0) {
    r = natural(f, e + (unequalGaps ? 2 : 1));
    s = natural(unequalGaps ? 4 : 2);
    mPlus = natural(1, e + (unequalGaps ? 1 : 0));
    mMinus = natural(1, e);
  } else {
    r = natural(f, unequalGaps ? 2 : 1);
    s = natural(1, -e + (unequalGaps ? 2 : 1));
    mPlus = natural(unequalGaps ? 2 : 1);
    mMinus = natural(1);
  }

  const auto highReached = [&](const Natural& rest, const Natural& gap) {
    const int c = compare(plus(rest, gap), s);
    return inclusive ? c >= 0 : c > 0;
  };
  // The smallest point with the whole interval below 10^point.
  int point = 0;
  while (highReached(r, mPlus)) {
    s = times(s, 10);
    ++point;
  }
  while (!highReached(times(r, 10), times(mPlus, 10))) {
    r = times(r, 10);
    mPlus = times(mPlus, 10);
    mMinus = times(mMinus, 10);
    --point;
  }

  ShortestDigits out;
  out.point = point;
  for (;;) {
    r = times(r, 10);
    mPlus = times(mPlus, 10);
    mMinus = times(mMinus, 10);
    char digit = '0';
    while (compare(r, s) >= 0) {
      r = minus(r, s);
      ++digit;
    }
    const int low = compare(r, mMinus);
    const bool lowOk = inclusive ? low <= 0 : low < 0;
    const bool highOk = highReached(r, mPlus);
    if (!lowOk && !highOk) {
      out.digits += digit;
      continue;
    }
    if (lowOk && highOk) {
      const int half = compare(times(r, 2), s);
      out.tie = half == 0;
      if (half >= 0) ++digit;
    } else if (highOk) {
      ++digit;
    }
    out.digits += digit;
    return out;
  }
}

}  // namespace quill::reference
