#pragma once
// The one window a display test process draws in. GLUT can be initialised
// only once per process, so every fixture of a test binary goes through here.
#include <GL/freeglut.h>

#include "framework/glext.hpp"

namespace quill::test {

inline void openTestWindow(int width, int height, const char* title) {
  static const bool done = [&] {
    static char name[] = "glframework";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    glutInit(&argc, argv);
    glutInitContextProfile(GLUT_COMPATIBILITY_PROFILE);
    glutInitDisplayMode(GLUT_RGBA | GLUT_ALPHA | GLUT_DEPTH | GLUT_DOUBLE);
    glutInitWindowSize(width, height);
    glutCreateWindow(title);
    fw::loadExtensions();
    return true;
  }();
  (void)done;
}

}  // namespace quill::test
