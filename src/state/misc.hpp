#pragma once
// Small numeric, pair, interval and text helpers shared by the show.
// clamp and friends use two ordered <= tests in a fixed order (not std::clamp),
// which fixes what NaN and a reversed range give: clamp((lo, hi), NaN) is
// min(hi, lo) and a range with lo > hi always yields hi.
#include <chrono>
#include <cmath>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "state/grouping.hpp"
#include "util/cell.hpp"
#include "util/numbers.hpp"

namespace quill::state {

template <class T>
constexpr T clamp(const std::pair<T, T>& range, T x) {
  const T m = range.first <= x ? x : range.first;
  return range.second <= m ? range.second : m;
}
// Non-template overloads so that clamp({0.0f, 1.0f}, x) reads naturally.
constexpr float clamp(std::pair<float, float> range, float x) { return clamp<float>(range, x); }
constexpr double clamp(std::pair<double, double> range, double x) {
  return clamp<double>(range, x);
}

template <class T>
constexpr T saturate(T x) { return clamp<T>({T(0), T(1)}, x); }
template <class T>
constexpr T saturateSigned(T x) { return clamp<T>({T(-1), T(1)}, x); }

// Maps [0, 1] onto [-1, 1].
constexpr float toSignedRange(float x) { return 2.0f * x - 1.0f; }

// x - floor(x) at the precision of x: in [0, 1] for finite x (a tiny negative
// float rounds up to exactly 1).
template <std::floating_point T>
T fracPart(T x) { return fractionalPart(x); }

template <class T>
constexpr T sqr(T x) { return x * x; }

template <class A, class B>
constexpr std::pair<B, A> swapPair(const std::pair<A, B>& p) { return {p.second, p.first}; }

template <class F, class G, class A, class B>
auto mapPair(F&& f, G&& g, const std::pair<A, B>& p) {
  return std::pair{std::forward<F>(f)(p.first), std::forward<G>(g)(p.second)};
}

template <class F, class T>
bool equating(F&& key, const T& x, const T& y) { return key(x) == key(y); }

// Half-open style: intervals that only touch are disjoint.
template <class T>
constexpr bool intervalsDisjoint(const std::pair<T, T>& a, const std::pair<T, T>& b) {
  return a.second <= b.first || b.second <= a.first;
}
template <class T>
constexpr bool intervalsOverlap(const std::pair<T, T>& a, const std::pair<T, T>& b) {
  return !intervalsDisjoint(a, b);
}

inline void noAction() {}

// The cell helper of the same name lives beside the cell type.
using quill::modifyCell;

inline constexpr const char* timeStampFormat = "_-_%Y_%m_%d_-_%H_%M_%S";
// The suffix for the time given, formatted in UTC whatever the local zone.
std::string timeStampSuffixAt(std::chrono::system_clock::time_point when);
// The suffix for now.
std::string timeStampSuffix();

}  // namespace quill::state
