#include "framework/base.hpp"

#include <GL/freeglut.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <exception>

#include "framework/gl_state.hpp"
#include "framework/glext.hpp"
#include "util/errors.hpp"
#include "util/exit.hpp"
#include "util/output.hpp"

namespace quill::fw {
namespace {

constexpr GLbitfield clearMask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;

// What the callbacks hold; filled once before they are registered.
struct Callbacks {
  Action frame;
  InputHandlers input;
};

Callbacks& callbacks() {
  static Callbacks c;
  return c;
}

// freeglut ends the process itself when it cannot open the display, so look
// first and fail with a message of our own. The probe connection is closed
// only once GLUT holds its own: a server that resets when its last client
// leaves (Xvfb) would otherwise refuse GLUT for a moment.
Display* requireDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    const char* name = std::getenv("DISPLAY");
    throw IoError(std::string("cannot open X display \"") + (name ? name : "") + "\"");
  }
  return display;
}

Modifiers currentModifiers() {
  const int bits = glutGetModifiers();
  return {(bits & GLUT_ACTIVE_SHIFT) != 0, (bits & GLUT_ACTIVE_CTRL) != 0,
          (bits & GLUT_ACTIVE_ALT) != 0};
}

void route(Key key, KeyState state, int x, int y) {
  guardCallback([&] {
    onKeyboardMouse(callbacks().input, key, state, currentModifiers(), {x, y});
  });
}

void onDisplay() {
  guardCallback([] {
    if (quitFlagVar().read()) quitNow();
    disableScissor();
    resetGLState();
    glClear(clearMask);
    callbacks().frame();
    glutPostRedisplay();
    glutSwapBuffers();
  });
}

void onReshape(int width, int height) {
  guardCallback([&] {
    windowSizeVar().write({width, height});
    glutPostRedisplay();
  });
}

void onCharDown(unsigned char c, int x, int y) { route(characterKey(c), KeyState::Down, x, y); }
void onCharUp(unsigned char c, int x, int y) { route(characterKey(c), KeyState::Up, x, y); }
void onSpecialDown(int k, int x, int y) { route(specialKey(k), KeyState::Down, x, y); }
void onSpecialUp(int k, int x, int y) { route(specialKey(k), KeyState::Up, x, y); }
void onMouse(int button, int state, int x, int y) {
  route(mouseButton(button), state == GLUT_DOWN ? KeyState::Down : KeyState::Up, x, y);
}

void onMotionCallback(int x, int y) {
  guardCallback([&] { onMotion(callbacks().input, {x, y}); });
}

void clearAndSwap() {
  glClear(clearMask);
  glutSwapBuffers();
}

}  // namespace

void guardCallback(const std::function<void()>& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    printErrorLine(e.what());
    exitProcess(1);
  } catch (...) {
    printErrorLine("unknown exception in a window callback");
    exitProcess(1);
  }
}

void runFramework(std::optional<PixelSize> windowSize, const std::string& title, Action startup,
                  Action frame, KeyboardHandler keyboard, KeyStateHandler keyState,
                  MotionHandler motion) {
  Display* probe = requireDisplay();

  // GLUT sees only this name, never the process's own arguments.
  static char programName[] = "glframework";
  static char* glutArgv[] = {programName, nullptr};
  int glutArgc = 1;
  glutInit(&glutArgc, glutArgv);
  XCloseDisplay(probe);
  // Closing the window returns from the main loop instead of GLUT calling
  // exit() itself, so the exit hooks (audio thread) still run.
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitContextProfile(GLUT_COMPATIBILITY_PROFILE);

  const PixelSize size = windowSize.value_or(
      PixelSize{glutGet(GLUT_SCREEN_WIDTH), glutGet(GLUT_SCREEN_HEIGHT)});
  glutInitDisplayMode(GLUT_RGBA | GLUT_ALPHA | GLUT_DEPTH | GLUT_DOUBLE);
  glutInitWindowSize(size.width, size.height);
  windowSizeVar().write(size);
  glutCreateWindow(title.c_str());
  glDrawBuffer(GL_BACK);
  if (!windowSize) glutFullScreen();
  glViewport(0, 0, size.width, size.height);
  clearAndSwap();
  clearAndSwap();
  glutSetCursor(GLUT_CURSOR_NONE);
  glutWarpPointer(100, 100);

  runCapabilityChecks(processArguments());
  loadExtensions();

  callbacks() = {std::move(frame), {std::move(keyboard), std::move(keyState), std::move(motion)}};
  glutDisplayFunc(onDisplay);
  glutReshapeFunc(onReshape);
  glutKeyboardFunc(onCharDown);
  glutKeyboardUpFunc(onCharUp);
  glutSpecialFunc(onSpecialDown);
  glutSpecialUpFunc(onSpecialUp);
  glutMouseFunc(onMouse);
  if (callbacks().input.motion) {
    glutMotionFunc(onMotionCallback);
    glutPassiveMotionFunc(nullptr);
  }

  if (startup) startup();
  glutMainLoop();
  // Only a closed window gets here.
  exitProcess(0);
}

std::optional<std::string> runFrameworkCatching(std::optional<PixelSize> windowSize,
                                                const std::string& title, Action startup,
                                                Action frame, KeyboardHandler keyboard,
                                                KeyStateHandler keyState, MotionHandler motion) {
  try {
    runFramework(windowSize, title, std::move(startup), std::move(frame), std::move(keyboard),
                 std::move(keyState), std::move(motion));
  } catch (const MessageError& e) {
    return std::string(e.what());
  }
}

}  // namespace quill::fw
