#include "show/startup.hpp"

#include <GL/gl.h>

#include "audio/binding.hpp"
#include "audio/native.hpp"
#include "audio/noise.hpp"
#include "files/packed.hpp"
#include "framework/glext.hpp"
#include "framework/pixel_format.hpp"
#include "framework/projection.hpp"
#include "framework/shader.hpp"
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

void startAudio() {
  audio::initNoiseTables();
  audio::audioCheckAndCountDevices();  // a wrong version counts no devices
  if (audio::audioDeviceCount() < 1) throw MessageError("no audio device found");
  const std::string device = audio::audioDeviceName(1);
  printLine("playing @ " + device);
  // A show that cannot play its music would wait on a clock that never moves.
  if (audio::audioInit(1) == 0) throw MessageError("cannot open audio output on device 1: " + device);
  const std::string music = joinPath(files::demoDirectoryVar().read(), musicFileName);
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

void clearThroughFramebuffer(GLuint texture) {
  ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, texture, 0);
  ext::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0);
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
  clearThroughFramebuffer(a);
  clearThroughFramebuffer(b);
  ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, 0, 0);

  GLuint depth = 0;
  ext::glGenRenderbuffersEXT(1, &depth);
  ext::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depth);
  ext::glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT32, r.width, r.height);
  state::depthBufferVar().write(depth);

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
  printLine("shaders linked ok");
}

void initDemo() {
  startAudio();
  registerShowTextures();
  createRenderTargets();
  buildShaderPrograms();
  fw::enableVSync();
  audio::audioPlay();
}

}  // namespace quill::show
