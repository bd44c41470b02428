#pragma once
// Values with a fixed binary layout: plain numbers, and pairs, triples and
// quadruples of them stored component after component without padding. The
// size of a tuple is the sum of its components' sizes and its alignment the
// smallest of theirs, so components may land unaligned: every access copies
// bytes, never dereferences a typed pointer.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

namespace quill {

// Specialise for a record of your own: static size(), alignment(),
// read(const std::byte*), write(std::byte*, const T&).
template <class T, class = void>
struct FixedLayout;

template <class T>
concept HasFixedLayout = requires(const std::byte* in, std::byte* out, const T& v) {
  { FixedLayout<T>::size() } -> std::convertible_to<std::size_t>;
  { FixedLayout<T>::alignment() } -> std::convertible_to<std::size_t>;
  { FixedLayout<T>::read(in) } -> std::same_as<T>;
  FixedLayout<T>::write(out, v);
};

template <class T>
struct FixedLayout<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static constexpr std::size_t size() { return sizeof(T); }
  static constexpr std::size_t alignment() { return alignof(T); }
  static T read(const std::byte* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
  }
  static void write(std::byte* p, const T& v) { std::memcpy(p, &v, sizeof(T)); }
};

template <class... Ts>
struct FixedLayout<std::tuple<Ts...>, std::enable_if_t<(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 4 &&
                                                       (HasFixedLayout<Ts> && ...))>> {
  static constexpr std::size_t size() { return (FixedLayout<Ts>::size() + ...); }
  static constexpr std::size_t alignment() { return std::min({FixedLayout<Ts>::alignment()...}); }

  // Byte offset of component k.
  template <std::size_t K>
  static constexpr std::size_t offset() {
    constexpr std::size_t sizes[] = {FixedLayout<Ts>::size()...};
    std::size_t sum = 0;
    for (std::size_t i = 0; i < K; ++i) sum += sizes[i];
    return sum;
  }

  static std::tuple<Ts...> read(const std::byte* p) {
    return readAll(p, std::index_sequence_for<Ts...>{});
  }
  static void write(std::byte* p, const std::tuple<Ts...>& v) {
    writeAll(p, v, std::index_sequence_for<Ts...>{});
  }

 private:
  template <std::size_t... K>
  static std::tuple<Ts...> readAll(const std::byte* p, std::index_sequence<K...>) {
    // Braced initialisation evaluates left to right: components in order.
    return std::tuple<Ts...>{FixedLayout<Ts>::read(p + offset<K>())...};
  }
  template <std::size_t... K>
  static void writeAll(std::byte* p, const std::tuple<Ts...>& v, std::index_sequence<K...>) {
    (FixedLayout<Ts>::write(p + offset<K>(), std::get<K>(v)), ...);
  }
};

template <class A, class B>
struct FixedLayout<std::pair<A, B>, std::enable_if_t<HasFixedLayout<A> && HasFixedLayout<B>>> {
  using Tuple = FixedLayout<std::tuple<A, B>>;
  static constexpr std::size_t size() { return Tuple::size(); }
  static constexpr std::size_t alignment() { return Tuple::alignment(); }
  static std::pair<A, B> read(const std::byte* p) {
    auto [a, b] = Tuple::read(p);
    return {a, b};
  }
  static void write(std::byte* p, const std::pair<A, B>& v) {
    Tuple::write(p, std::tuple<A, B>(v.first, v.second));
  }
};

template <HasFixedLayout T>
constexpr std::size_t layoutSize() { return FixedLayout<T>::size(); }
template <HasFixedLayout T>
constexpr std::size_t layoutSize(const T&) { return FixedLayout<T>::size(); }
template <HasFixedLayout T>
constexpr std::size_t layoutAlignment() { return FixedLayout<T>::alignment(); }
template <HasFixedLayout T>
constexpr std::size_t layoutAlignment(const T&) { return FixedLayout<T>::alignment(); }

template <HasFixedLayout T>
T readFrom(const void* address) {
  return FixedLayout<T>::read(static_cast<const std::byte*>(address));
}
template <HasFixedLayout T>
void writeTo(void* address, const T& value) {
  FixedLayout<T>::write(static_cast<std::byte*>(address), value);
}
template <HasFixedLayout T>
T readAtOffset(const void* address, std::size_t offset) {
  return readFrom<T>(static_cast<const std::byte*>(address) + offset);
}
template <HasFixedLayout T>
void writeAtOffset(void* address, std::size_t offset, const T& value) {
  writeTo(static_cast<std::byte*>(address) + offset, value);
}
template <HasFixedLayout T>
T readElement(const void* address, std::size_t i) {
  return readAtOffset<T>(address, i * layoutSize<T>());
}
template <HasFixedLayout T>
void writeElement(void* address, std::size_t i, const T& value) {
  writeAtOffset(address, i * layoutSize<T>(), value);
}

}  // namespace quill
