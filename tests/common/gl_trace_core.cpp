// The core GL entry points a GlTrace records (gl_trace.hpp). A program built
// with quill_trace_core_gl links every call of these, its libraries' included,
// to the __wrap_ function here, which records it while a trace lives and
// passes it on to GL's own (__real_) entry point.
#include <GL/gl.h>

#include "gl_trace.hpp"

using quill::test::recordGlCall;

extern "C" {

void __real_glBegin(GLenum mode);
void __wrap_glBegin(GLenum mode) {
  recordGlCall("glBegin", {double(mode)});
  __real_glBegin(mode);
}

void __real_glEnd();
void __wrap_glEnd() {
  recordGlCall("glEnd", {});
  __real_glEnd();
}

void __real_glColor3f(GLfloat r, GLfloat g, GLfloat b);
void __wrap_glColor3f(GLfloat r, GLfloat g, GLfloat b) {
  recordGlCall("glColor3f", {r, g, b});
  __real_glColor3f(r, g, b);
}

void __real_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void __wrap_glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  recordGlCall("glColor4f", {r, g, b, a});
  __real_glColor4f(r, g, b, a);
}

void __real_glVertex2f(GLfloat x, GLfloat y);
void __wrap_glVertex2f(GLfloat x, GLfloat y) {
  recordGlCall("glVertex2f", {x, y});
  __real_glVertex2f(x, y);
}

void __real_glTexCoord2f(GLfloat s, GLfloat t);
void __wrap_glTexCoord2f(GLfloat s, GLfloat t) {
  recordGlCall("glTexCoord2f", {s, t});
  __real_glTexCoord2f(s, t);
}

void __real_glEnable(GLenum cap);
void __wrap_glEnable(GLenum cap) {
  recordGlCall("glEnable", {double(cap)});
  __real_glEnable(cap);
}

void __real_glDisable(GLenum cap);
void __wrap_glDisable(GLenum cap) {
  recordGlCall("glDisable", {double(cap)});
  __real_glDisable(cap);
}

void __real_glBlendFunc(GLenum source, GLenum destination);
void __wrap_glBlendFunc(GLenum source, GLenum destination) {
  recordGlCall("glBlendFunc", {double(source), double(destination)});
  __real_glBlendFunc(source, destination);
}

void __real_glDepthFunc(GLenum comparison);
void __wrap_glDepthFunc(GLenum comparison) {
  recordGlCall("glDepthFunc", {double(comparison)});
  __real_glDepthFunc(comparison);
}

void __real_glMatrixMode(GLenum mode);
void __wrap_glMatrixMode(GLenum mode) {
  recordGlCall("glMatrixMode", {double(mode)});
  __real_glMatrixMode(mode);
}

void __real_glLoadMatrixf(const GLfloat* m);
void __wrap_glLoadMatrixf(const GLfloat* m) {
  recordGlCall("glLoadMatrixf", {m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8], m[9], m[10], m[11], m[12],
                                 m[13], m[14], m[15]});
  __real_glLoadMatrixf(m);
}

void __real_glLoadIdentity();
void __wrap_glLoadIdentity() {
  recordGlCall("glLoadIdentity", {});
  __real_glLoadIdentity();
}

void __real_glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z);
void __wrap_glRotatef(GLfloat degrees, GLfloat x, GLfloat y, GLfloat z) {
  recordGlCall("glRotatef", {degrees, x, y, z});
  __real_glRotatef(degrees, x, y, z);
}

void __real_glScalef(GLfloat x, GLfloat y, GLfloat z);
void __wrap_glScalef(GLfloat x, GLfloat y, GLfloat z) {
  recordGlCall("glScalef", {x, y, z});
  __real_glScalef(x, y, z);
}

void __real_glBindTexture(GLenum target, GLuint texture);
void __wrap_glBindTexture(GLenum target, GLuint texture) {
  recordGlCall("glBindTexture", {double(target), double(texture)});
  __real_glBindTexture(target, texture);
}

// The query's name only: what it answers is GL's.
void __real_glGetIntegerv(GLenum name, GLint* values);
void __wrap_glGetIntegerv(GLenum name, GLint* values) {
  recordGlCall("glGetIntegerv", {double(name)});
  __real_glGetIntegerv(name, values);
}

void __real_glViewport(GLint x, GLint y, GLsizei width, GLsizei height);
void __wrap_glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
  recordGlCall("glViewport", {double(x), double(y), double(width), double(height)});
  __real_glViewport(x, y, width, height);
}

void __real_glClear(GLbitfield buffers);
void __wrap_glClear(GLbitfield buffers) {
  recordGlCall("glClear", {double(buffers)});
  __real_glClear(buffers);
}

}  // extern "C"
