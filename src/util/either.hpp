#pragma once
// Either values: std::variant<L, R> whose alternative 0 is left and 1 right
// (index-based, so L and R may be the same type).
#include <optional>
#include <utility>
#include <variant>

#include "util/errors.hpp"

namespace quill {

template <class L, class R>
using Either = std::variant<L, R>;

template <class L, class R>
Either<L, R> makeLeft(L v) { return Either<L, R>(std::in_place_index<0>, std::move(v)); }
template <class L, class R>
Either<L, R> makeRight(R v) { return Either<L, R>(std::in_place_index<1>, std::move(v)); }

template <class L, class R>
L fromLeft(const Either<L, R>& e) {
  if (e.index() != 0) throw MessageError("fromLeft: Right");
  return std::get<0>(e);
}

// The right alternative; a left one raises Failure(message). By default that
// is the message error "fromRight: Left"; the archive layer's decoding
// results fail as an unmatched case instead (files/packed.hpp).
template <class Failure = MessageError, class L, class R>
R fromRight(Either<L, R> e, const char* message = "fromRight: Left") {
  if (e.index() != 1) throw Failure(message);
  return std::get<1>(std::move(e));
}

// False for the first alternative (left; an absent optional), true for the
// second (right; a present optional).
template <class A, class B>
bool isSecond(const std::variant<A, B>& v) { return v.index() == 1; }
template <class T>
bool isSecond(const std::optional<T>& v) { return v.has_value(); }

}  // namespace quill
