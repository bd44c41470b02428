#pragma once
// A sequence whose elements are made on demand, each once, by a step that
// yields the next element or none at the end; copies share the elements made
// so far. It stands for the generator's endless lists: a consumer walks only
// as far as it needs (for bands, up to the first that starts at 1.0), and a
// failing step fails the walk at the element it could not make.
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

namespace quill::lightmaps {

template <class T>
class LazySeq : public std::ranges::view_interface<LazySeq<T>> {
 public:
  using Step = std::function<std::optional<T>()>;

  LazySeq() : LazySeq(Step([] { return std::optional<T>(); })) {}
  explicit LazySeq(Step step) : state_(std::make_shared<State>(State{std::move(step), {}, false})) {}

  class iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using iterator_concept = std::input_iterator_tag;

    iterator() = default;
    iterator(std::shared_ptr<typename LazySeq::State> state, std::size_t index)
        : state_(std::move(state)), index_(index) {}

    T operator*() const { return state_->element(index_); }
    iterator& operator++() {
      ++index_;
      return *this;
    }
    void operator++(int) { ++index_; }
    friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.state_->has(it.index_); }

   private:
    std::shared_ptr<typename LazySeq::State> state_;
    std::size_t index_ = 0;
  };

  iterator begin() const { return iterator(state_, 0); }
  std::default_sentinel_t end() const { return {}; }

  // Element k, made (with all before it) when first asked for; past the end
  // of a finite sequence, std::out_of_range.
  T operator[](std::size_t k) const { return state_->element(k); }

 private:
  struct State {
    Step step;
    std::vector<T> made;
    bool ended = false;

    bool has(std::size_t k) {
      while (made.size() <= k && !ended) {
        std::optional<T> next = step();
        if (next)
          made.push_back(std::move(*next));
        else
          ended = true;
      }
      return k < made.size();
    }
    T element(std::size_t k) {
      if (!has(k)) throw std::out_of_range("LazySeq: past the end");
      return made[k];
    }
  };

  std::shared_ptr<State> state_;
};

// The sequence of step(x) for the elements x of a range, walked as the
// consumer asks (step may keep state from one element to the next). Where the
// range ends, atEnd(number of elements made) runs: it may throw; if it returns,
// the sequence ends there. A range passed as an lvalue must outlive the result.
template <std::ranges::input_range R, class F, class E>
auto lazyWalk(R&& range, F step, E atEnd) {
  using View = std::views::all_t<R>;
  using T = std::remove_cvref_t<std::invoke_result_t<F&, std::ranges::range_reference_t<View>>>;
  struct Walk {
    View source;
    std::optional<std::ranges::iterator_t<View>> at;
    std::size_t made = 0;
  };
  auto walk = std::make_shared<Walk>(Walk{std::views::all(std::forward<R>(range)), std::nullopt, 0});
  return LazySeq<T>([walk, step = std::move(step), atEnd = std::move(atEnd)]() mutable -> std::optional<T> {
    if (!walk->at) walk->at = std::ranges::begin(walk->source);
    if (*walk->at == std::ranges::end(walk->source)) {
      atEnd(walk->made);
      return std::nullopt;
    }
    T x = step(**walk->at);
    ++*walk->at;
    ++walk->made;
    return x;
  });
}

// A range's elements as a shared sequence that keeps what it has made.
template <std::ranges::input_range R>
auto memoised(R&& range) {
  return lazyWalk(std::forward<R>(range), [](const auto& x) { return x; }, [](std::size_t) {});
}

// The elements before the first one for which keep is false; a consumer of
// an endless sequence stops there.
template <std::ranges::input_range R, class P>
auto takeWhileToVector(R&& seq, P keep) {
  std::vector<std::ranges::range_value_t<R>> out;
  for (auto&& x : seq) {
    if (!keep(x)) break;
    out.push_back(x);
  }
  return out;
}

// The first n elements, fewer when the range ends first; a consumer of an
// endless sequence stops there.
template <std::ranges::input_range R>
auto takeToVector(R&& seq, std::size_t n) {
  std::vector<std::ranges::range_value_t<R>> out;
  for (auto&& x : seq) {
    if (out.size() == n) break;
    out.push_back(x);
  }
  return out;
}

}  // namespace quill::lightmaps
