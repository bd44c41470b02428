#pragma once
// A process-wide single-value cell: empty or holding one value. Readers take
// the whole value, writers replace it as a whole. Reading an empty cell is a
// fatal internal error that names the cell (never a wait: the program has one
// thread of its own, so a wait could never end).
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "util/errors.hpp"

namespace quill {

template <class T>
class Cell {
 public:
  explicit Cell(std::string name) : name_(std::move(name)) {}
  Cell(std::string name, T initial) : name_(std::move(name)), value_(std::move(initial)) {}
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;

  const std::string& name() const { return name_; }

  bool filled() const {
    std::lock_guard lock(mutex_);
    return value_.has_value();
  }

  // A copy of the value; fails when the cell is empty.
  T read() const {
    std::lock_guard lock(mutex_);
    if (!value_) throw emptyError();
    return *value_;
  }

  // Runs f on the value in place, without copying it; fails when empty.
  template <class F>
  decltype(auto) with(F&& f) const {
    std::lock_guard lock(mutex_);
    if (!value_) throw emptyError();
    return std::forward<F>(f)(std::as_const(*value_));
  }

  std::optional<T> tryRead() const {
    std::lock_guard lock(mutex_);
    return value_;
  }

  void write(T v) {
    std::lock_guard lock(mutex_);
    value_ = std::move(v);
  }

  void writeOptional(std::optional<T> v) {
    std::lock_guard lock(mutex_);
    value_ = std::move(v);
  }

  void clear() {
    std::lock_guard lock(mutex_);
    value_.reset();
  }

  // Replaces the value by f(value); fails when the cell is empty.
  template <class F>
  void modify(F&& f) {
    std::lock_guard lock(mutex_);
    if (!value_) throw emptyError();
    value_ = std::forward<F>(f)(std::move(*value_));
  }

 private:
  InternalError emptyError() const {
    return InternalError("cell " + name_ + " was read before it was filled");
  }

  std::string name_;
  mutable std::mutex mutex_;
  std::optional<T> value_;
};

// The free-function names the rest of the program uses for cells.
template <class T>
void writeCellOptional(Cell<T>& c, std::optional<T> v) { c.writeOptional(std::move(v)); }
template <class T>
std::optional<T> tryReadCell(const Cell<T>& c) { return c.tryRead(); }
template <class T>
void clearCell(Cell<T>& c) { c.clear(); }
template <class T>
void overwriteCell(Cell<T>& c, T v) { c.write(std::move(v)); }
template <class T, class F>
void modifyCell(Cell<T>& c, F&& f) { c.modify(std::forward<F>(f)); }

}  // namespace quill
