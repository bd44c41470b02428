#pragma once
// GL calls as they reach GL, recorded by name and arguments. While a GlTrace
// lives, every extension entry point of framework/glext.hpp records each call
// before passing it on; in a program linked with quill_trace_core_gl
// (cmake/QuillTests.cmake) so do the GL functions its libraries import, through
// tests/common/gl_trace_core.cpp. The entry points are put back when the
// GlTrace ends, also when the traced action threw, so a failing action never
// leaves another test calling through the trace.
#include <charconv>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/glext.hpp"

namespace quill::test {

struct GlCall {
  std::string function;
  std::vector<double> args;
  bool operator==(const GlCall&) const = default;
};

// "name(a, b)", each argument in the fewest digits that read back exactly.
inline std::string glCallText(const GlCall& c) {
  std::string text = c.function + "(";
  for (std::size_t i = 0; i < c.args.size(); ++i) {
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, c.args[i]).ptr;
    text += (i ? ", " : "") + std::string(digits, end);
  }
  return text + ")";
}

inline void PrintTo(const GlCall& c, std::ostream* out) { *out << glCallText(c); }

// Where the calls go while a GlTrace lives; null otherwise.
inline std::vector<GlCall>*& activeGlTrace() {
  static std::vector<GlCall>* trace = nullptr;
  return trace;
}

// An argument as a trace keeps it: a number as it is, the 16 values of a
// matrix that the call loads or multiplies by; other pointers (where a query
// writes its answer, pixel data) are left out.
template <class T>
void appendGlArgument(std::vector<double>& args, std::string_view function, T arg) {
  if constexpr (std::is_arithmetic_v<T>) {
    args.push_back(static_cast<double>(arg));
  } else if constexpr (std::is_same_v<T, const GLfloat*> || std::is_same_v<T, const GLdouble*>) {
    if (function.starts_with("glLoadMatrix") || function.starts_with("glMultMatrix"))
      args.insert(args.end(), arg, arg + 16);
  }
}

template <class... A>
void recordGlCall(const char* function, A... args) {
  std::vector<GlCall>* trace = activeGlTrace();
  if (!trace) return;
  GlCall call{function, {}};
  (appendGlArgument(call.args, function, args), ...);
  trace->push_back(std::move(call));
}

namespace detail {

// The recording stand-in for the extension entry point held in Pointer.
template <auto& Pointer, class F = std::remove_reference_t<decltype(Pointer)>>
struct TracedExtension;

template <auto& Pointer, class R, class... A>
struct TracedExtension<Pointer, R(APIENTRY*)(A...)> {
  static inline R(APIENTRY* real)(A...) = nullptr;
  static inline const char* name = "";
  static R APIENTRY call(A... args) {
    recordGlCall(name, args...);
    return real(args...);
  }
  static void install(const char* function) {
    name = function;
    real = std::exchange(Pointer, &call);
  }
  static void restore() { Pointer = real; }
};

}  // namespace detail

// Records the GL calls made while it lives into calls; one at a time.
class GlTrace {
 public:
  GlTrace() {
#define QUILL_INSTALL_TRACE(type, name) detail::TracedExtension<fw::ext::name>::install(#name);
    QUILL_GL_EXTENSION_FUNCTIONS(QUILL_INSTALL_TRACE)
#undef QUILL_INSTALL_TRACE
    activeGlTrace() = &calls;
  }
  ~GlTrace() {
    activeGlTrace() = nullptr;
#define QUILL_RESTORE_TRACE(type, name) detail::TracedExtension<fw::ext::name>::restore();
    QUILL_GL_EXTENSION_FUNCTIONS(QUILL_RESTORE_TRACE)
#undef QUILL_RESTORE_TRACE
  }
  GlTrace(const GlTrace&) = delete;
  GlTrace& operator=(const GlTrace&) = delete;

  std::vector<GlCall> calls;
};

}  // namespace quill::test
