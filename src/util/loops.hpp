#pragma once
// Loops over actions (callables run for their effects and result).
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quill {

// while p(s): s = step(s).
template <class P, class F, class S>
S loopWhile(P p, F step, S s) {
  while (p(s)) s = step(std::move(s));
  return s;
}

// As loopWhile; the test is an action run before every round.
template <class P, class F, class S>
S loopWhileM(P test, F step, S s) {
  while (test(s)) s = step(std::move(s));
  return s;
}

// f(a, x) yields (a', y) for each x in order: (final a, [y...]).
template <class F, class A, class T>
auto mapAccumAction(F f, A acc, const std::vector<T>& xs) {
  using Y = decltype(f(acc, xs.front()).second);
  std::vector<Y> ys;
  ys.reserve(xs.size());
  for (const auto& x : xs) {
    auto [next, y] = f(std::move(acc), x);
    acc = std::move(next);
    ys.push_back(std::move(y));
  }
  return std::make_pair(std::move(acc), std::move(ys));
}

template <class A, class T, class F>
auto forAccumAction(A acc, const std::vector<T>& xs, F f) {
  return mapAccumAction(std::move(f), std::move(acc), xs);
}

// mapAccumAction whose steps run only when a result that depends on them is
// first read, each at most once, in list order. Copies share the steps.
template <class A, class T, class Y>
class DeferredAccum {
 public:
  template <class F>
  DeferredAccum(F f, A acc, std::vector<T> xs)
      : state_(std::make_shared<State>(State{std::move(f), std::move(acc), std::move(xs), {}})) {}

  std::size_t size() const { return state_->inputs.size(); }
  const Y& output(std::size_t i) const {
    runUpTo(i + 1);
    return state_->outputs.at(i);
  }
  const std::vector<Y>& outputs() const {
    runUpTo(size());
    return state_->outputs;
  }
  const A& accumulator() const {
    runUpTo(size());
    return state_->acc;
  }
  std::size_t stepsRun() const { return state_->outputs.size(); }

 private:
  struct State {
    std::function<std::pair<A, Y>(A, const T&)> step;
    A acc;
    std::vector<T> inputs;
    std::vector<Y> outputs;
  };

  void runUpTo(std::size_t n) const {
    State& s = *state_;
    while (s.outputs.size() < std::min(n, s.inputs.size())) {
      auto [next, y] = s.step(std::move(s.acc), s.inputs[s.outputs.size()]);
      s.acc = std::move(next);
      s.outputs.push_back(std::move(y));
    }
  }

  std::shared_ptr<State> state_;
};

template <class F, class A, class T>
auto mapAccumDeferred(F f, A acc, std::vector<T> xs) {
  using Y = decltype(f(std::declval<A>(), std::declval<const T&>()).second);
  return DeferredAccum<A, T, Y>(std::move(f), std::move(acc), std::move(xs));
}

template <class A, class T, class F>
auto forAccumDeferred(A acc, std::vector<T> xs, F f) {
  return mapAccumDeferred(std::move(f), std::move(acc), std::move(xs));
}

// a = f(a, x) for each x in order.
template <class A, class T, class F>
A forFold(A acc, const std::vector<T>& xs, F f) {
  for (const auto& x : xs) acc = f(std::move(acc), x);
  return acc;
}

template <class A, class T, class F>
void forFoldDiscard(A acc, const std::vector<T>& xs, F f) {
  forFold(std::move(acc), xs, std::move(f));
}

inline void doNothing() {}

}  // namespace quill
