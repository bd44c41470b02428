// Generic vertex attribute writes by (program, attribute) name. The entry
// points are resolved here by name on first use, like the other extension
// functions, since the shared extension table does not list them.
#include "framework/shader.hpp"

// Last: X11 headers define macros (None, Bool) that clash with later code.
#include <GL/glx.h>

namespace quill::fw {
namespace {

template <class Fn>
Fn resolve(const char* name) {
  return reinterpret_cast<Fn>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

template <class C>
struct AttribCalls;

#define QUILL_ATTRIB_CALLS(C, suffix, SUFFIX)                                                          \
  template <>                                                                                  \
  struct AttribCalls<C> {                                                                      \
    static void write(GLint l, C x) {                                                          \
      static const auto f = resolve<PFNGLVERTEXATTRIB1##SUFFIX##ARBPROC>("glVertexAttrib1" #suffix "ARB"); \
      f(static_cast<GLuint>(l), x);                                                            \
    }                                                                                          \
    static void write(GLint l, C x, C y) {                                                     \
      static const auto f = resolve<PFNGLVERTEXATTRIB2##SUFFIX##ARBPROC>("glVertexAttrib2" #suffix "ARB"); \
      f(static_cast<GLuint>(l), x, y);                                                         \
    }                                                                                          \
    static void write(GLint l, C x, C y, C z) {                                                \
      static const auto f = resolve<PFNGLVERTEXATTRIB3##SUFFIX##ARBPROC>("glVertexAttrib3" #suffix "ARB"); \
      f(static_cast<GLuint>(l), x, y, z);                                                      \
    }                                                                                          \
    static void write(GLint l, C x, C y, C z, C w) {                                           \
      static const auto f = resolve<PFNGLVERTEXATTRIB4##SUFFIX##ARBPROC>("glVertexAttrib4" #suffix "ARB"); \
      f(static_cast<GLuint>(l), x, y, z, w);                                                   \
    }                                                                                          \
  };

QUILL_ATTRIB_CALLS(GLshort, s, S)
QUILL_ATTRIB_CALLS(GLfloat, f, F)
QUILL_ATTRIB_CALLS(GLdouble, d, D)
#undef QUILL_ATTRIB_CALLS

}  // namespace

template <class C>
void setVertexAttribComponents1(const std::string& program, const std::string& attribute, C x) {
  AttribCalls<C>::write(attribLocation(program, attribute), x);
}
template <class C>
void setVertexAttribComponents2(const std::string& program, const std::string& attribute, C x, C y) {
  AttribCalls<C>::write(attribLocation(program, attribute), x, y);
}
template <class C>
void setVertexAttribComponents3(const std::string& program, const std::string& attribute, C x, C y, C z) {
  AttribCalls<C>::write(attribLocation(program, attribute), x, y, z);
}
template <class C>
void setVertexAttribComponents4(const std::string& program, const std::string& attribute, C x, C y, C z, C w) {
  AttribCalls<C>::write(attribLocation(program, attribute), x, y, z, w);
}

#define QUILL_INSTANTIATE_ATTRIB(C)                                                                        \
  template void setVertexAttribComponents1<C>(const std::string&, const std::string&, C);                  \
  template void setVertexAttribComponents2<C>(const std::string&, const std::string&, C, C);               \
  template void setVertexAttribComponents3<C>(const std::string&, const std::string&, C, C, C);            \
  template void setVertexAttribComponents4<C>(const std::string&, const std::string&, C, C, C, C);
QUILL_INSTANTIATE_ATTRIB(GLshort)
QUILL_INSTANTIATE_ATTRIB(GLfloat)
QUILL_INSTANTIATE_ATTRIB(GLdouble)
#undef QUILL_INSTANTIATE_ATTRIB

void setVertexAttrib1(const std::string& program, const std::string& attribute, float x) {
  setVertexAttribComponents1<GLfloat>(program, attribute, x);
}
void setVertexAttrib2f(const std::string& program, const std::string& attribute, float x, float y) {
  setVertexAttribComponents2<GLfloat>(program, attribute, x, y);
}
void setVertexAttrib3f(const std::string& program, const std::string& attribute, float x, float y, float z) {
  setVertexAttribComponents3<GLfloat>(program, attribute, x, y, z);
}
void setVertexAttrib4f(const std::string& program, const std::string& attribute, float x, float y, float z,
                       float w) {
  setVertexAttribComponents4<GLfloat>(program, attribute, x, y, z, w);
}
void setVertexAttrib2(const std::string& program, const std::string& attribute, Vec2 v) {
  setVertexAttrib2f(program, attribute, v.x, v.y);
}
void setVertexAttrib3(const std::string& program, const std::string& attribute, Vec3 v) {
  setVertexAttrib3f(program, attribute, v.x, v.y, v.z);
}
void setVertexAttrib4(const std::string& program, const std::string& attribute, Vec4 v) {
  setVertexAttrib4f(program, attribute, v.x, v.y, v.z, v.w);
}

}  // namespace quill::fw
