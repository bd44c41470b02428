#pragma once
// List helpers over std::vector.
#include <algorithm>
#include <compare>
#include <optional>
#include <utility>
#include <vector>

#include "util/errors.hpp"

namespace quill {

// One pass; among equal elements the earliest stays.
template <class T>
std::pair<T, T> minMax(const std::vector<T>& xs) {
  if (xs.empty()) throw MessageError("minMax: empty list");
  T lo = xs.front();
  T hi = xs.front();
  for (std::size_t i = 1; i < xs.size(); ++i) {
    if (xs[i] < lo)
      lo = xs[i];
    else if (hi < xs[i])
      hi = xs[i];
  }
  return {lo, hi};
}

// Merges two sorted lists; x of the first list goes first only when
// cmp(x, y) is less, so on ties the second list's element comes first.
template <class T, class Cmp>
std::vector<T> mergeBy(Cmp cmp, const std::vector<T>& xs, const std::vector<T>& ys) {
  std::vector<T> out;
  out.reserve(xs.size() + ys.size());
  std::size_t i = 0, j = 0;
  while (i < xs.size() && j < ys.size()) {
    if (cmp(xs[i], ys[j]) < 0)
      out.push_back(xs[i++]);
    else
      out.push_back(ys[j++]);
  }
  out.insert(out.end(), xs.begin() + static_cast<std::ptrdiff_t>(i), xs.end());
  out.insert(out.end(), ys.begin() + static_cast<std::ptrdiff_t>(j), ys.end());
  return out;
}

template <class T>
std::vector<T> mergeAscending(const std::vector<T>& xs, const std::vector<T>& ys) {
  return mergeBy([](const T& x, const T& y) { return x < y ? -1 : 0; }, xs, ys);
}

template <class T>
std::vector<T> safeTail(const std::vector<T>& xs) {
  return xs.empty() ? xs : std::vector<T>(xs.begin() + 1, xs.end());
}

template <class T>
std::vector<T> safeInit(const std::vector<T>& xs) {
  return xs.empty() ? xs : std::vector<T>(xs.begin(), xs.end() - 1);
}

template <class T, class F>
auto mapFlipped(const std::vector<T>& xs, F f) {
  std::vector<decltype(f(xs.front()))> out;
  out.reserve(xs.size());
  for (const auto& x : xs) out.push_back(f(x));
  return out;
}

// f(s) = (value, optional next seed); at least one element.
template <class F, class S>
auto unfoldNonEmpty(F f, S seed) {
  using V = decltype(f(seed).first);
  std::vector<V> out;
  std::optional<S> s = std::move(seed);
  while (s) {
    auto [v, next] = f(*s);
    out.push_back(std::move(v));
    s = std::move(next);
  }
  return out;
}

// seed, f(seed), f(f(seed)), ... until f gives nothing.
template <class F, class S>
std::vector<S> iterateOptional(F f, S seed) {
  std::vector<S> out{seed};
  for (std::optional<S> next = f(seed); next; next = f(out.back())) out.push_back(*next);
  return out;
}

// Runs of equal keys after a stable sort by key, in ascending key order.
template <class K, class T>
std::vector<std::vector<T>> groupSortedOn(K key, std::vector<T> xs) {
  std::stable_sort(xs.begin(), xs.end(),
                   [&](const T& a, const T& b) { return key(a) < key(b); });
  std::vector<std::vector<T>> groups;
  for (auto& x : xs) {
    if (groups.empty() || !(key(groups.back().front()) == key(x))) groups.emplace_back();
    groups.back().push_back(std::move(x));
  }
  return groups;
}

// (key, [value of each element]) per distinct key, ascending.
template <class K, class V, class T>
auto groupByKey(K key, V value, const std::vector<T>& xs) {
  using Key = decltype(key(xs.front()));
  using Value = decltype(value(xs.front()));
  std::vector<std::pair<Key, std::vector<Value>>> out;
  for (const auto& group : groupSortedOn(key, xs)) {
    std::vector<Value> values;
    for (const auto& x : group) values.push_back(value(x));
    out.emplace_back(key(group.front()), std::move(values));
  }
  return out;
}

}  // namespace quill
