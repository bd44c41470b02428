#pragma once
// Text form of the bounded arrays of the mesh records:
//   array (0,2) [(0,a),(1,b),(2,c)]      array (0,-1) []     "(" ")" above 10
// Every index of the bounds is printed, in ascending order. The reader takes
// the entries in any order, but only when they fill the bounds exactly: an
// index left out, one outside the bounds or one listed twice gives no
// reading, so no array is ever built with holes.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "state/geometry/indexed_array.hpp"
#include "state/text/values.hpp"

namespace quill::text {

template <class T>
struct TextForm<state::IndexedArray<T>> {
  static void format(std::string& out, const state::IndexedArray<T>& a, int prec) {
    const bool wrap = prec > 10;
    if (wrap) out += '(';
    out += "array ";
    formatTuple(out, a.lowerBound(), a.upperBound());
    out += " [";
    const std::vector<T>& elements = a.elements();
    for (std::size_t k = 0; k < elements.size(); ++k) {
      if (k > 0) out += ',';
      // Counted in 64 bits: the upper bound may be the largest 32-bit index.
      formatTuple(out, std::int32_t(a.lowerBound() + std::int64_t(k)), elements[k]);
    }
    out += ']';
    if (wrap) out += ')';
  }

  static void parse(Reader& in, int prec, state::IndexedArray<T>& a) {
    in.value(prec, [&](int p) {
      if (p > 10) in.fail();
      in.expectIdentifier("array");
      std::pair<std::int32_t, std::int32_t> bounds;
      parseText(in, precArg, bounds);
      const std::int32_t lower = bounds.first, upper = bounds.second;
      std::vector<std::pair<std::int32_t, T>> entries;
      in.list(precArg, [&] {
        auto& [index, element] = entries.emplace_back();
        parseTuple(in, index, element);
        if (index < lower || index > upper) in.fail();
      });
      const std::int64_t span = std::int64_t(upper) - lower + 1;
      if (std::int64_t(entries.size()) != std::max<std::int64_t>(span, 0)) in.fail();
      // With as many entries as indices, all inside the bounds, an index
      // listed twice is the same fault as one left out.
      const auto byIndex = [](const auto& x, const auto& y) { return x.first < y.first; };
      if (!std::is_sorted(entries.begin(), entries.end(), byIndex)) {
        std::sort(entries.begin(), entries.end(), byIndex);
      }
      std::vector<T> elements;
      elements.reserve(entries.size());
      for (std::size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].first != lower + std::int64_t(k)) in.fail();
        elements.push_back(std::move(entries[k].second));
      }
      a = state::IndexedArray<T>(lower, upper, std::move(elements));
    });
  }
};

}  // namespace quill::text
