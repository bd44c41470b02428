#pragma once
// Grouping of a flat sequence into consecutive fixed-size groups and back.
//
// struct2/struct3/struct4 return a lazy range: each group is formed when the
// consumer reaches it, so an endless source (a view over the noise tables)
// gives an endless run of groups, and a finite source whose length is not a
// multiple of N delivers every complete group first and throws
// UnmatchedCaseError when the consumer reaches the leftover. A consumer that
// stops earlier never sees the failure.
//
//   for (auto [a, b, c] : struct3(values)) ...
//   for (auto q : struct4(std::views::iota(53) | std::views::transform(noiseFloat))) ...
//
// The source must outlive the range when passed as an lvalue; a temporary
// container is moved into the range.
#include <array>
#include <cstddef>
#include <iterator>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "util/errors.hpp"

namespace quill::state {

// The failure text of an incomplete final group, for N = 2, 3 or 4.
std::string incompleteGroupMessage(std::size_t n);

template <std::size_t N, std::ranges::view V>
  requires std::ranges::input_range<V>
class GroupsView {
 public:
  using Element = std::ranges::range_value_t<V>;
  using Group = std::array<Element, N>;

  GroupsView() = default;
  explicit GroupsView(V base) : base_(std::move(base)) {}

  class iterator {
   public:
    using value_type = Group;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::input_iterator_tag;

    iterator() = default;
    iterator(std::ranges::iterator_t<V> cur, std::ranges::sentinel_t<V> end)
        : cur_(std::move(cur)), end_(std::move(end)) {}

    // Forms the group at the current position and moves past it; the group
    // is cached so that repeated dereferences do not consume the source twice.
    const Group& operator*() const {
      if (!loaded_) load();
      return group_;
    }
    iterator& operator++() {
      if (!loaded_) load();
      loaded_ = false;
      return *this;
    }
    void operator++(int) { ++*this; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) {
      return !it.loaded_ && it.cur_ == it.end_;
    }

   private:
    void load() const {
      for (std::size_t i = 0; i < N; ++i) {
        if (cur_ == end_) throw UnmatchedCaseError(incompleteGroupMessage(N));
        group_[i] = *cur_;
        ++cur_;
      }
      loaded_ = true;
    }

    mutable std::ranges::iterator_t<V> cur_{};
    std::ranges::sentinel_t<V> end_{};
    mutable Group group_{};
    mutable bool loaded_ = false;
  };

  iterator begin() { return iterator(std::ranges::begin(base_), std::ranges::end(base_)); }
  std::default_sentinel_t end() const { return {}; }

 private:
  V base_{};
};

template <std::size_t N, class R>
auto groupsOf(R&& source) {
  using V = std::views::all_t<R>;
  return GroupsView<N, V>(std::views::all(std::forward<R>(source)));
}

template <class R>
auto struct2(R&& source) { return groupsOf<2>(std::forward<R>(source)); }
template <class R>
auto struct3(R&& source) { return groupsOf<3>(std::forward<R>(source)); }
template <class R>
auto struct4(R&& source) { return groupsOf<4>(std::forward<R>(source)); }

// Walks a group range to its end into a vector; throws (with nothing
// returned) when the source ends in an incomplete group.
template <class Groups>
auto collectGroups(Groups&& groups) {
  std::vector<typename std::remove_cvref_t<Groups>::Group> out;
  for (const auto& g : groups) out.push_back(g);
  return out;
}

// The flat list of the triples' components, in order.
template <class T>
std::vector<T> unstruct3(const std::vector<std::array<T, 3>>& triples) {
  std::vector<T> out;
  out.reserve(triples.size() * 3);
  for (const auto& t : triples) out.insert(out.end(), t.begin(), t.end());
  return out;
}

}  // namespace quill::state
