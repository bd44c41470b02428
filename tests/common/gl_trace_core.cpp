// The recording stand-ins for the GL functions that a program's libraries
// import (gl_trace.hpp). quill_trace_core_gl (cmake/QuillTests.cmake) lists
// them from the libraries at build time in gl_imports.inc and links every call
// of them to the __wrap_ function made here, which records it while a trace
// lives and passes it on to GL's own (__real_) entry point.
//
// A stand-in takes its function's exact type from GL's headers, so none of
// them is written out by hand: __wrap_name is an indirect function whose
// resolver hands the dynamic loader a template instance of that type.
// Every function of GL's headers declared, those of later GL versions
// included, so that any function a library calls has a type to take.
#define GL_GLEXT_PROTOTYPES
#define GLX_GLXEXT_PROTOTYPES
#include <GL/gl.h>

#include <type_traits>

#include "gl_trace.hpp"

// Last: X11 headers define macros (None, Bool) that clash with later code.
#include <GL/glx.h>

namespace {

template <auto& Real, const char* Name, class F = std::remove_reference_t<decltype(Real)>>
struct TracedGl;

template <auto& Real, const char* Name, class R, class... A>
struct TracedGl<Real, Name, R(A...)> {
  static R call(A... args) {
    quill::test::recordGlCall(Name, args...);
    return Real(args...);
  }
};

}  // namespace

#define QUILL_TRACE_GL(name)                                                    \
  extern "C" decltype(::name) __real_##name;                                    \
  namespace {                                                                   \
  constexpr char name##Name[] = #name;                                          \
  }                                                                             \
  extern "C" decltype(&::name) quillResolve_##name() {                          \
    return &TracedGl<__real_##name, name##Name>::call;                          \
  }                                                                             \
  extern "C" decltype(::name) __wrap_##name __attribute__((ifunc("quillResolve_" #name)));

#include "gl_imports.inc"
