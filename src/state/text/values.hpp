#pragma once
// Printers and readers of the basic values and the building blocks for
// records, constructors, tuples, lists and enumerations. Include this header
// to give a type of your own its text form (see text_form.hpp):
//
//   struct Marker { Vec3 marker_at; std::int32_t marker_id; };
//   template <> struct TextForm<Marker> {   // Marker {marker_at = Vec3 ..., marker_id = 3}
//     static void format(std::string& out, const Marker& m, int prec) {
//       formatRecord(out, prec, "Marker", field("marker_at", m.marker_at), field("marker_id", m.marker_id));
//     }
//     static void parse(Reader& in, int prec, Marker& m) {
//       parseRecord(in, prec, "Marker", field("marker_at", m.marker_at), field("marker_id", m.marker_id));
//     }
//   };
//
// A constructor with arguments (Vec2 x y, Just v, array (0,2) [...]) uses
// formatApplication / parseApplication; a nullary one is its name, read with
// parseEnumeration or Reader::tokenIs.
//
// Printed forms:
//   float      shortest digits (util/float_text); "(" ")" around a negative
//              value or -0.0 at a precedence above 6
//   int32      decimal; "(" ")" around a negative value above 6
//   bool       True, False
//   string     the string rule (strings.hpp)
//   Vec2/3/4   Vec2 x y, components at precedence 11; "(" ")" at 11
//   Mat4       Mat4 (Vec4 ...) x4, its rows (glm columns) at 11; "(" ")" at 11
//   optional   Nothing, or Just v with v at 11; "(" ")" around Just at 11
//   record     Name {f = v, g = w}, fields at 0; "(" ")" at 11
//   application Name a b, arguments at 11; "(" ")" above 10
//   tuple      (a,b,c) (also std::pair, std::tuple, std::array), never wrapped
//   list       [a,b] or [], never wrapped
//   map        fromList [(k,v),...] in key order; "(" ")" above 10
//
// Reading accepts the same forms with white space between tokens and any
// number of extra parentheses around a value. Besides: a number may carry a
// "-" token at any precedence; a float may be written as an integer numeral;
// "NaN" and "Infinity" do not read; an integer must be an integer numeral in
// the 32-bit range; a string may be a list of character literals ['a','b'];
// record fields come all, once, in order, names as written; a map's later
// pair wins over an earlier one with the same key.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/text/numerals.hpp"
#include "state/text/reader.hpp"
#include "state/text/text_form.hpp"
#include "util/vec.hpp"

namespace quill::text {

// --- Scalars ---

// The readers of numbers and Booleans stand here, inline: they run once per
// token of the long texts.

template <>
struct TextForm<float> {
  static void format(std::string& out, float value, int prec);
  static void parse(Reader& in, int prec, float& value) {
    in.value(prec, [&](int) {
      const bool negative = in.acceptSymbol("-");
      float magnitude = 0.0f;
      if (in.peek().kind != TokenKind::Numeral || !numeralToFloat(in.peek(), in.text(), magnitude)) {
        in.fail();
      }
      in.advance();
      value = negative ? -magnitude : magnitude;
    });
  }
};

template <>
struct TextForm<std::int32_t> {
  static void format(std::string& out, std::int32_t value, int prec);
  static void parse(Reader& in, int prec, std::int32_t& value) {
    in.value(prec, [&](int) {
      const bool negative = in.acceptSymbol("-");
      if (in.peek().kind != TokenKind::Numeral ||
          !numeralToInt32(in.tokenText(), in.peek().numeral, negative, value)) {
        in.fail();
      }
      in.advance();
    });
  }
};

template <>
struct TextForm<bool> {
  static void format(std::string& out, bool value, int prec);
  static void parse(Reader& in, int prec, bool& value) {
    in.value(prec, [&](int) {
      if (in.peek().kind != TokenKind::Identifier) in.fail();
      if (in.tokenIs("True")) {
        value = true;
      } else if (in.tokenIs("False")) {
        value = false;
      } else {
        in.fail();
      }
      in.advance();
    });
  }
};

template <>
struct TextForm<std::string> {
  static void format(std::string& out, const std::string& value, int prec);
  static void parse(Reader& in, int prec, std::string& value);
};

// The index of the identifier among names (nullary constructors in order).
std::size_t parseEnumeration(Reader& in, int prec, std::initializer_list<std::string_view> names);

// --- Constructor application: Name a b ... ---

template <class... A>
void formatApplication(std::string& out, int prec, std::string_view name, const A&... args) {
  const bool wrap = prec > 10;
  if (wrap) out += '(';
  out += name;
  ((out += ' ', formatText(out, args, precArg)), ...);
  if (wrap) out += ')';
}

template <class... A>
void parseApplication(Reader& in, int prec, std::string_view name, A&... args) {
  in.value(prec, [&](int p) {
    if (p > 10) in.fail();
    in.expectIdentifier(name);
    (parseText(in, precArg, args), ...);
  });
}

// --- Records: Name {field = value, ...} ---

template <class T>
struct Field {
  std::string_view name;
  T& value;
};

template <class T>
Field<T> field(std::string_view name, T& value) {
  return {name, value};
}

template <class... T>
void formatRecord(std::string& out, int prec, std::string_view name, const Field<T>&... fields) {
  const bool wrap = prec >= precArg;
  if (wrap) out += '(';
  out += name;
  out += " {";
  bool first = true;
  auto one = [&](std::string_view fieldName, const auto& value) {
    if (!first) out += ", ";
    first = false;
    out += fieldName;
    out += " = ";
    formatText(out, value, precTop);
  };
  (one(fields.name, fields.value), ...);
  out += '}';
  if (wrap) out += ')';
}

template <class... T>
void parseRecord(Reader& in, int prec, std::string_view name, const Field<T>&... fields) {
  in.value(prec, [&](int p) {
    if (p > precArg) in.fail();
    in.expectIdentifier(name);
    in.open('{');
    bool first = true;
    auto one = [&](std::string_view fieldName, auto& value) {
      in.expectFieldHead(fieldName, first);
      first = false;
      parseText(in, precTop, value);
    };
    (one(fields.name, fields.value), ...);
    in.close('}');
  });
}

// --- Tuples: (a,b,...) ---

template <class... A>
void formatTuple(std::string& out, const A&... elements) {
  out += '(';
  bool first = true;
  ((out += first ? "" : ",", first = false, formatText(out, elements, precTop)), ...);
  out += ')';
}

template <class... A>
void parseTuple(Reader& in, A&... elements) {
  in.tuple([&] {
    bool first = true;
    ((first ? void() : in.expectPunct(','), first = false, parseText(in, precTop, elements)), ...);
  });
}

template <class A, class B>
struct TextForm<std::pair<A, B>> {
  static void format(std::string& out, const std::pair<A, B>& v, int) { formatTuple(out, v.first, v.second); }
  static void parse(Reader& in, int, std::pair<A, B>& v) { parseTuple(in, v.first, v.second); }
};

template <class... A>
struct TextForm<std::tuple<A...>> {
  static void format(std::string& out, const std::tuple<A...>& v, int) {
    std::apply([&](const auto&... e) { formatTuple(out, e...); }, v);
  }
  static void parse(Reader& in, int, std::tuple<A...>& v) {
    std::apply([&](auto&... e) { parseTuple(in, e...); }, v);
  }
};

// A fixed-size array is a tuple of its elements.
template <class T, std::size_t N>
struct TextForm<std::array<T, N>> {
  static void format(std::string& out, const std::array<T, N>& v, int) {
    std::apply([&](const auto&... e) { formatTuple(out, e...); }, v);
  }
  static void parse(Reader& in, int, std::array<T, N>& v) {
    std::apply([&](auto&... e) { parseTuple(in, e...); }, v);
  }
};

// --- Lists: [a,b,...] ---

template <class T>
struct TextForm<std::vector<T>> {
  static void format(std::string& out, const std::vector<T>& v, int) {
    out += '[';
    for (std::size_t i = 0; i < v.size(); ++i) {
      if (i > 0) out += ',';
      formatText(out, static_cast<const T&>(v[i]), precTop);
    }
    out += ']';
  }
  static void parse(Reader& in, int prec, std::vector<T>& v) {
    v.clear();
    in.list(prec, [&] {
      if constexpr (std::is_same_v<T, bool>) {
        bool element = false;
        parseText(in, precTop, element);
        v.push_back(element);
      } else {
        parseText(in, precTop, v.emplace_back());  // read in place: no move per element
      }
    });
  }
};

// --- Maps: fromList [(key,value),...] ---

template <class K, class V, class C>
struct TextForm<std::map<K, V, C>> {
  static void format(std::string& out, const std::map<K, V, C>& m, int prec) {
    const bool wrap = prec > 10;
    if (wrap) out += '(';
    out += "fromList [";
    bool first = true;
    for (const auto& [key, value] : m) {
      if (!first) out += ',';
      first = false;
      formatTuple(out, key, value);
    }
    out += ']';
    if (wrap) out += ')';
  }
  static void parse(Reader& in, int prec, std::map<K, V, C>& m) {
    m.clear();
    in.value(prec, [&](int p) {
      if (p > 10) in.fail();
      in.expectIdentifier("fromList");
      in.list(precArg, [&] {
        K key{};
        V value{};
        parseTuple(in, key, value);
        m.insert_or_assign(std::move(key), std::move(value));
      });
    });
  }
};

// --- Optional values: Nothing, Just v ---

template <class T>
struct TextForm<std::optional<T>> {
  static void format(std::string& out, const std::optional<T>& v, int prec) {
    if (v) {
      formatApplication(out, prec, "Just", *v);
    } else {
      out += "Nothing";
    }
  }
  static void parse(Reader& in, int prec, std::optional<T>& v) {
    in.value(prec, [&](int p) {
      if (in.peek().kind == TokenKind::Identifier && in.tokenIs("Nothing")) {
        in.advance();
        v.reset();
        return;
      }
      if (p > 10) in.fail();
      in.expectIdentifier("Just");
      parseText(in, precArg, v.emplace());
    });
  }
};

// --- Vectors and matrices ---

template <>
struct TextForm<Vec2> {
  static void format(std::string& out, const Vec2& v, int prec) { formatApplication(out, prec, "Vec2", v.x, v.y); }
  static void parse(Reader& in, int prec, Vec2& v) { parseApplication(in, prec, "Vec2", v.x, v.y); }
};

template <>
struct TextForm<Vec3> {
  static void format(std::string& out, const Vec3& v, int prec) {
    formatApplication(out, prec, "Vec3", v.x, v.y, v.z);
  }
  static void parse(Reader& in, int prec, Vec3& v) { parseApplication(in, prec, "Vec3", v.x, v.y, v.z); }
};

template <>
struct TextForm<Vec4> {
  static void format(std::string& out, const Vec4& v, int prec) {
    formatApplication(out, prec, "Vec4", v.x, v.y, v.z, v.w);
  }
  static void parse(Reader& in, int prec, Vec4& v) { parseApplication(in, prec, "Vec4", v.x, v.y, v.z, v.w); }
};

// Its rows in order: a row is a glm column (the row-vector convention).
template <>
struct TextForm<Mat4> {
  static void format(std::string& out, const Mat4& m, int prec) {
    formatApplication(out, prec, "Mat4", m[0], m[1], m[2], m[3]);
  }
  static void parse(Reader& in, int prec, Mat4& m) { parseApplication(in, prec, "Mat4", m[0], m[1], m[2], m[3]); }
};

}  // namespace quill::text
