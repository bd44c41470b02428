#pragma once
// An immutable array indexed from a lower to an upper bound, inclusive, as the
// mesh records hold them. Looking an element up outside the bounds is an
// internal failure (IndexOutOfRangeError) that names the index and the bounds.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "state/index_error.hpp"
#include "util/errors.hpp"

namespace quill::state {

inline std::string arrayIndexMessage(std::int64_t index, std::int32_t lower, std::int32_t upper) {
  return "Ix{Int}.index: Index (" + std::to_string(index) + ") out of range ((" +
         std::to_string(lower) + "," + std::to_string(upper) + "))";
}

template <class T>
class IndexedArray {
 public:
  // Bounds (0, -1): no element.
  IndexedArray() = default;

  // Bounds (0, n - 1). Implicit, so that a braced list of elements is an array.
  IndexedArray(std::vector<T> elements) : elements_(std::move(elements)) {
    if (elements_.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) {
      throw MessageError("array of " + std::to_string(elements_.size()) +
                         " elements: more than 32-bit bounds can index");
    }
    upper_ = std::int32_t(elements_.size()) - 1;
  }

  // Explicit bounds; the elements must fill them exactly (none when upper < lower).
  IndexedArray(std::int32_t lower, std::int32_t upper, std::vector<T> elements)
      : lower_(lower), upper_(upper), elements_(std::move(elements)) {
    const std::int64_t span = std::int64_t(upper) - lower + 1;
    if (std::int64_t(elements_.size()) != (span > 0 ? span : 0)) {
      throw MessageError("array (" + std::to_string(lower) + "," + std::to_string(upper) +
                         ") given " + std::to_string(elements_.size()) + " elements");
    }
  }

  std::int32_t lowerBound() const { return lower_; }
  std::int32_t upperBound() const { return upper_; }
  std::size_t size() const { return elements_.size(); }
  bool empty() const { return elements_.empty(); }
  // The elements in index order.
  const std::vector<T>& elements() const { return elements_; }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

  const T& at(std::int64_t index) const {
    if (index < lower_ || index > upper_) {
      throw IndexOutOfRangeError(arrayIndexMessage(index, lower_, upper_));
    }
    return elements_[std::size_t(index - lower_)];
  }

  // Two empty arrays are equal whatever their bounds.
  friend bool operator==(const IndexedArray& a, const IndexedArray& b) {
    if (a.empty() || b.empty()) return a.empty() && b.empty();
    return a.lower_ == b.lower_ && a.upper_ == b.upper_ && a.elements_ == b.elements_;
  }

  // The same bounds, each element mapped by f.
  template <class F>
  auto map(F&& f) const {
    using U = std::decay_t<decltype(f(std::declval<const T&>()))>;
    std::vector<U> out;
    out.reserve(elements_.size());
    for (const T& e : elements_) out.push_back(f(e));
    return IndexedArray<U>(lower_, upper_, std::move(out));
  }

 private:
  std::int32_t lower_ = 0;
  std::int32_t upper_ = -1;
  std::vector<T> elements_;
};

}  // namespace quill::state
