#include "show/startup.hpp"

#include <GL/gl.h>

#include <cstdio>

#include "audio/binding.hpp"
#include "audio/native.hpp"
#include "audio/noise.hpp"
#include "files/packed.hpp"
#include "framework/glext.hpp"
#include "framework/pixel_format.hpp"
#include "framework/shader.hpp"
#include "framework/swap_interval.hpp"
#include "framework/texture.hpp"
#include "show/tables.hpp"
#include "show/timeline.hpp"
#include "state/cells.hpp"
#include "util/errors.hpp"
#include "util/float_text.hpp"
#include "util/output.hpp"
#include "util/path.hpp"

namespace quill::show {

namespace ext = fw::ext;

std::string resolutionLine(fw::PixelSize r) {
  return "window resolution = (" + std::to_string(r.width) + "," + std::to_string(r.height) + ")";
}

namespace {

// The music beside the program, as start-up opens it and its errors name it.
std::string musicPath() { return joinPath(files::demoDirectoryVar().read(), musicFileName); }

}  // namespace

void startAudio() {
  audio::initNoiseTables();
  audio::audioCheckAndCountDevices();  // a wrong version counts no devices
  if (audio::audioDeviceCount() < 1) throw MessageError("no audio device found");
  const std::string device = audio::audioDeviceName(1);
  printLine("playing @ " + device);
  // A show that cannot play its music would wait on a clock that never moves.
  if (audio::audioInit(1) == 0) throw MessageError("cannot open audio output on device 1: " + device);
  const std::string music = musicPath();
  if (audio::streamFile(music.c_str()) == 0) throw MessageError("cannot open music stream: " + music);
  checkMusicLength(music, audio::musicLengthMs());
}

void checkMusicLength(const std::string& path, int lengthMs) {
  // The stream loops: music that ends first would turn the clock back before
  // the show's end and keep the window up for ever.
  if (static_cast<float>(lengthMs) >= showMusicMs) return;
  throw MessageError("music shorter than the show: " + path + " lasts " + std::to_string(lengthMs) +
                     " ms, the show needs " + floatText(showMusicMs) + " ms");
}

void registerShowTextures() { fw::registerTextures(textureList()); }

namespace {

// The bound framebuffer as it stands must be complete, or nothing drawn into
// it would ever reach the screen.
void requireComplete(const std::string& attached) {
  const GLenum status = ext::glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT);
  if (status == GL_FRAMEBUFFER_COMPLETE_EXT) return;
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned>(status));
  throw MessageError("framebuffer incomplete with " + attached + " (status " + code + ")");
}

void clearThroughFramebuffer(GLuint texture, const std::string& name) {
  ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
  ext::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0);
  requireComplete(name);
  glClear(GL_COLOR_BUFFER_BIT);
}

GLuint createNoiseTexture() {
  GLuint name = 0;
  glGenTextures(1, &name);
  const GLuint texture = fw::bindNewTexture(name);
  const fw::FormatPair formats = fw::formatsForChannels(1);
  const fw::UnpackAlignment alignment(1);
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(formats.internalFormat), noiseTextureSide,
               noiseTextureSide, 0, formats.pixelFormat, GL_UNSIGNED_BYTE, audio::noiseByteTable());
  return texture;
}

}  // namespace

void createRenderTargets() {
  const fw::PixelSize r = fw::designResolution<int>();
  printLine(resolutionLine(r));

  const GLuint a = fw::createEmptyTexture(r.width, r.height, 4);
  const GLuint b = fw::createEmptyTexture(r.width, r.height, 4);
  state::renderTextureAVar().write(a);
  state::renderTextureBVar().write(b);
  state::renderTexturesVar().write({a, b});

  state::lineTextureVar().write(fw::createEmpty1DTexture(fw::designResolution<int>().height, 4));
  state::noiseTextureVar().write(createNoiseTexture());

  GLuint framebuffer = 0;
  ext::glGenFramebuffersEXT(1, &framebuffer);
  state::framebufferVar().write(framebuffer);
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
  clearThroughFramebuffer(a, "render texture A");
  clearThroughFramebuffer(b, "render texture B");
  ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, 0, 0);

  GLuint depth = 0;
  ext::glGenRenderbuffersEXT(1, &depth);
  ext::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth);
  ext::glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT32, r.width, r.height);
  state::depthBufferVar().write(depth);

  // The scene steps draw with a render texture and the depth buffer attached.
  ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, a, 0);
  ext::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depth);
  requireComplete("render texture A and the depth buffer");
  ext::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0);
  ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, 0, 0);

  ext::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

void buildShaderPrograms() {
  const fw::ProgramTable& table = shaderTable();
  fw::loadShaders(tableVertexShaders(table), tableFragmentShaders(table));
  fw::linkShaderPrograms(table);
  // Failed compiles and links were printed and skipped; a show without one
  // of its programs must not report success.
  for (const auto& entry : table)
    if (!fw::programLinked(entry.first))
      throw MessageError("shader program \"" + entry.first + "\" not linked!");
}

void startMusic() {
  if (audio::audioPlay() == 0) {
    throw MessageError("cannot start music stream: " + musicPath());
  }
}

void finishStartup(const std::function<void()>& setSwapInterval) {
  printLine("shaders linked ok");
  setSwapInterval();
  startMusic();
}

void initDemo() {
  startAudio();
  registerShowTextures();
  createRenderTargets();
  buildShaderPrograms();
  finishStartup(fw::enableVSync);
}

}  // namespace quill::show
