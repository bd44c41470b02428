// Generic vertex attribute writes by (program, attribute) name.
#include "framework/shader.hpp"

#include "framework/glext.hpp"

namespace quill::fw {
namespace {

// Maps a component type to the ARB generic-attribute calls; the primary template has no body, so
// only the specialised types compile.
template <class C>
struct AttribCalls;

// Each specialisation has four overloads picked by the number of components passed, each calling
// the 1 to 4 component form for the type suffix with the location cast to GLuint.
#define QUILL_ATTRIB_CALLS(C, suffix)                                                                           \
  template <>                                                                                                   \
  struct AttribCalls<C> {                                                                                       \
    static void write(GLint l, C x) { ext::glVertexAttrib1##suffix##ARB(static_cast<GLuint>(l), x); }           \
    static void write(GLint l, C x, C y) { ext::glVertexAttrib2##suffix##ARB(static_cast<GLuint>(l), x, y); }   \
    static void write(GLint l, C x, C y, C z) {                                                                 \
      ext::glVertexAttrib3##suffix##ARB(static_cast<GLuint>(l), x, y, z);                                       \
    }                                                                                                           \
    static void write(GLint l, C x, C y, C z, C w) {                                                            \
      ext::glVertexAttrib4##suffix##ARB(static_cast<GLuint>(l), x, y, z, w);                                    \
    }                                                                                                           \
  };

// Short, float and double are the only component types given calls here.
QUILL_ATTRIB_CALLS(GLshort, s)
QUILL_ATTRIB_CALLS(GLfloat, f)
QUILL_ATTRIB_CALLS(GLdouble, d)
#undef QUILL_ATTRIB_CALLS

}  // namespace

// The location comes from attribLocation on every call, then the values are written through the
// AttribCalls overload for C.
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

// Explicit instantiations for the same three types as AttribCalls, so other translation units can
// link against these template definitions.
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
  // All float forms go through the GLfloat instantiation; setVertexAttrib1 has no f suffix but
  // writes a float like the 2f to 4f forms.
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
// The vector forms unpack components in x, y, z, w order and forward to the matching f form, so
// each still does its own location lookup.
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
