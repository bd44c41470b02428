/*
 * Three-way comparison helpers for descending order, plus small templates that swap, map or
 * compare the halves of a std::pair and compose functions; none of them holds state.
 */
#pragma once
// Ordering and small function-combination helpers.
#include <compare>
#include <utility>

namespace quill {

// less <-> greater, equal stays (works for every std ordering type).
template <class O>
O reverseOrdering(O o) { return 0 <=> o; }

// Compares with the operands swapped, so 3 against 5 gives greater, and a sort that uses it puts
// larger values first.
template <class T>
auto compareDescending(const T& x, const T& y) { return y <=> x; }

// Descending by key: the same reversal, applied to key(y) and key(x).
template <class K, class T>
auto comparingDescending(K key, const T& x, const T& y) { return key(y) <=> key(x); }

template <class K, class T>
bool equalOn(K key, const T& x, const T& y) { return key(x) == key(y); }

template <class K, class V, class T>
bool keyEquals(K key, const V& v, const T& x) { return key(x) == v; }

template <class A, class B>
std::pair<B, A> swapPair(const std::pair<A, B>& p) { return {p.second, p.first}; }

template <class F, class A, class B>
auto mapFirst(F f, const std::pair<A, B>& p) { return std::make_pair(f(p.first), p.second); }

template <class F, class A, class B>
auto mapSecond(F f, const std::pair<A, B>& p) { return std::make_pair(p.first, f(p.second)); }

template <class F, class G, class A, class B>
auto mapBoth(F f, G g, const std::pair<A, B>& p) { return std::make_pair(f(p.first), g(p.second)); }

// h(g(x))
template <class G, class H, class X>
auto forwardCompose(G g, H h, X&& x) { return h(g(std::forward<X>(x))); }

// !p(g(x))
template <class G, class P, class X>
bool negatedCompose(G g, P p, X&& x) { return !p(g(std::forward<X>(x))); }

}  // namespace quill
