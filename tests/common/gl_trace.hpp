#pragma once
// GL calls as they reach GL, recorded by name and arguments. While a GlTrace
// lives, the extension entry points below record every call before passing it
// on; in a program linked with quill_trace_core_gl (cmake/QuillTests.cmake)
// the core entry points of gl_trace_core.cpp do the same. The entry points are
// put back when the GlTrace ends, also when the traced action threw, so a
// failing action never leaves another test calling through the trace.
#include <charconv>
#include <initializer_list>
#include <ostream>
#include <string>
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

inline void recordGlCall(const char* function, std::initializer_list<double> args) {
  if (std::vector<GlCall>* trace = activeGlTrace()) trace->push_back({function, args});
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
    recordGlCall(name, {static_cast<double>(args)...});
    return real(args...);
  }
  static void install(const char* function) {
    name = function;
    real = std::exchange(Pointer, &call);
  }
  static void restore() { Pointer = real; }
};

}  // namespace detail

// The extension entry points a trace records.
#define QUILL_TRACED_GL_EXTENSIONS(X) \
  X(glUseProgramObjectARB)            \
  X(glUniform1fARB)                   \
  X(glUniform2fARB)                   \
  X(glBlendEquationEXT)               \
  X(glBindFramebufferEXT)             \
  X(glFramebufferTexture2DEXT)        \
  X(glFramebufferRenderbufferEXT)

// Records the GL calls made while it lives into calls; one at a time.
class GlTrace {
 public:
  GlTrace() {
#define QUILL_INSTALL_TRACE(name) detail::TracedExtension<fw::ext::name>::install(#name);
    QUILL_TRACED_GL_EXTENSIONS(QUILL_INSTALL_TRACE)
#undef QUILL_INSTALL_TRACE
    activeGlTrace() = &calls;
  }
  ~GlTrace() {
    activeGlTrace() = nullptr;
#define QUILL_RESTORE_TRACE(name) detail::TracedExtension<fw::ext::name>::restore();
    QUILL_TRACED_GL_EXTENSIONS(QUILL_RESTORE_TRACE)
#undef QUILL_RESTORE_TRACE
  }
  GlTrace(const GlTrace&) = delete;
  GlTrace& operator=(const GlTrace&) = delete;

  std::vector<GlCall> calls;
};

}  // namespace quill::test
