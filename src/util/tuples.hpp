/*
 * Packs flat vectors into vectors of same-typed pairs or triples, unpacks them again, and applies
 * functions element-wise to single tuples and to vectors of them. Packing throws MessageError when
 * the length is not a multiple of the group size. Unpacking restores the original order, and every
 * zip stops at the shorter vector.
 */
#pragma once
// Homogeneous pairs and triples (std::pair<T, T>, std::tuple<T, T, T>) and
// the flat lists they are packed from.
#include <algorithm>
#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

#include "util/errors.hpp"

namespace quill {

template <class T>
using Pair = std::pair<T, T>;
template <class T>
using Triple = std::tuple<T, T, T>;

template <class T>
std::vector<Pair<T>> structPair(const std::vector<T>& flat) {
  // An odd length throws instead of dropping the last element; {1, 2, 3, 4} becomes {(1, 2), (3,
  // 4)}, and an empty vector gives an empty result.
  if (flat.size() % 2 != 0) throw MessageError("structPair: parity error");
  std::vector<Pair<T>> out;
  out.reserve(flat.size() / 2);
  for (std::size_t i = 0; i < flat.size(); i += 2) out.emplace_back(flat[i], flat[i + 1]);
  return out;
}

template <class T>
std::vector<Triple<T>> structTriple(const std::vector<T>& flat) {
  // A length of 7 throws; a length of 6 gives two triples of consecutive elements.
  if (flat.size() % 3 != 0) throw MessageError("structTriple: \"3-parity\" error");
  std::vector<Triple<T>> out;
  out.reserve(flat.size() / 3);
  for (std::size_t i = 0; i < flat.size(); i += 3) out.emplace_back(flat[i], flat[i + 1], flat[i + 2]);
  return out;
}

template <class T>
std::vector<T> unstructPair(const std::vector<Pair<T>>& pairs) {
  std::vector<T> out;
  out.reserve(pairs.size() * 2);
  for (const auto& [a, b] : pairs) {
    out.push_back(a);
    out.push_back(b);
  }
  return out;
}

template <class T>
std::vector<T> unstructTriple(const std::vector<Triple<T>>& triples) {
  std::vector<T> out;
  out.reserve(triples.size() * 3);
  for (const auto& [a, b, c] : triples) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
  }
  return out;
}

template <class F, class T>
auto mapPair(F f, const Pair<T>& p) {
  using U = decltype(f(p.first));
  return Pair<U>(f(p.first), f(p.second));
}

template <class F, class T>
auto mapTriple(F f, const Triple<T>& t) {
  using U = decltype(f(std::get<0>(t)));
  return Triple<U>(f(std::get<0>(t)), f(std::get<1>(t)), f(std::get<2>(t)));
}

template <class F, class T>
auto mapPairs(F f, const std::vector<Pair<T>>& ps) {
  // decltype leaves ps.front() unevaluated, so an empty ps is allowed and gives an empty vector.
  std::vector<decltype(mapPair(f, ps.front()))> out;
  for (const auto& p : ps) out.push_back(mapPair(f, p));
  return out;
}

template <class F, class T>
auto mapTriples(F f, const std::vector<Triple<T>>& ts) {
  std::vector<decltype(mapTriple(f, ts.front()))> out;
  for (const auto& t : ts) out.push_back(mapTriple(f, t));
  return out;
}

template <class F, class A, class B>
auto zipPairWith(F f, const Pair<A>& x, const Pair<B>& y) {
  using U = decltype(f(x.first, y.first));
  return Pair<U>(f(x.first, y.first), f(x.second, y.second));
}

template <class F, class A, class B>
auto zipTripleWith(F f, const Triple<A>& x, const Triple<B>& y) {
  using U = decltype(f(std::get<0>(x), std::get<0>(y)));
  return Triple<U>(f(std::get<0>(x), std::get<0>(y)), f(std::get<1>(x), std::get<1>(y)),
                   f(std::get<2>(x), std::get<2>(y)));
}

template <class F, class A, class B>
auto zipPairsWith(F f, const std::vector<Pair<A>>& xs, const std::vector<Pair<B>>& ys) {
  std::vector<decltype(zipPairWith(f, xs.front(), ys.front()))> out;
  // Runs min(size) times: zipping three pairs with two gives two results, and the third pair is
  // dropped.
  for (std::size_t i = 0; i < std::min(xs.size(), ys.size()); ++i) out.push_back(zipPairWith(f, xs[i], ys[i]));
  return out;
}

template <class F, class A, class B>
auto zipTriplesWith(F f, const std::vector<Triple<A>>& xs, const std::vector<Triple<B>>& ys) {
  std::vector<decltype(zipTripleWith(f, xs.front(), ys.front()))> out;
  for (std::size_t i = 0; i < std::min(xs.size(), ys.size()); ++i)
    out.push_back(zipTripleWith(f, xs[i], ys[i]));
  return out;
}

// ((a, c), (b, d)) for each (a, b), (c, d).
template <class A, class B>
std::vector<std::pair<Pair<A>, Pair<B>>> zipPairs(const std::vector<Pair<A>>& xs,
                                                  const std::vector<Pair<B>>& ys) {
  std::vector<std::pair<Pair<A>, Pair<B>>> out;
  for (std::size_t i = 0; i < std::min(xs.size(), ys.size()); ++i)
    out.emplace_back(Pair<A>(xs[i].first, ys[i].first), Pair<B>(xs[i].second, ys[i].second));
  return out;
}

template <class T>
std::vector<Triple<Pair<T>>> zipTriples(const std::vector<Triple<T>>& xs,
                                        const std::vector<Triple<T>>& ys) {
  // Each position becomes the pair of the values found at that position in xs and ys.
  return zipTriplesWith([](const T& a, const T& b) { return Pair<T>(a, b); }, xs, ys);
}

template <class F, class S, class T>
S foldPair(F f, S s, const Pair<T>& p) { return f(f(std::move(s), p.first), p.second); }

template <class F, class S, class T>
S foldTriple(F f, S s, const Triple<T>& t) {
  return f(f(f(std::move(s), std::get<0>(t)), std::get<1>(t)), std::get<2>(t));
}

template <class P, class T>
bool allPair(P p, const Pair<T>& x) { return p(x.first) && p(x.second); }

template <class P, class T>
bool allTriple(P p, const Triple<T>& t) { return p(std::get<0>(t)) && p(std::get<1>(t)) && p(std::get<2>(t)); }

// Only <= is needed; when the members are equal, the pair comes back unchanged.
template <class T>
Pair<T> sortPair(const Pair<T>& p) { return p.first <= p.second ? p : Pair<T>(p.second, p.first); }

// These accessors take any three-type tuple, not only a homogeneous Triple, and return copies.
template <class A, class B, class C>
A firstOfTriple(const std::tuple<A, B, C>& t) { return std::get<0>(t); }
template <class A, class B, class C>
B secondOfTriple(const std::tuple<A, B, C>& t) { return std::get<1>(t); }
template <class A, class B, class C>
C thirdOfTriple(const std::tuple<A, B, C>& t) { return std::get<2>(t); }

}  // namespace quill
