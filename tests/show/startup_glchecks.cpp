// The show's whole start-up in a window of its own: each case runs the real
// entry (archive, framework, initDemo) in a child process with the audio fake
// and checks its standard output, its exit status or the state it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "audio/fake_audio.hpp"
#include "audio/noise.hpp"
#include "audio/timebase.hpp"
#include "files/packed.hpp"
#include "files/writer.hpp"
#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "framework/viewport.hpp"
#include "recordings/integrators.hpp"
#include "show/demo.hpp"
#include "show/frame.hpp"
#include "show/startup.hpp"
#include "show/startup_state.hpp"
#include "show/tables.hpp"
#include "show/timeline.hpp"
#include "state/cells.hpp"
#include "../common/gl_window.hpp"
#include "util/errors.hpp"
#include "util/exit.hpp"
#include "util/float_text.hpp"
#include "util/output.hpp"

// Last: Xlib's macros (None, Bool, ...) clash with names in the headers above.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace quill::show {
namespace {

namespace fs = std::filesystem;

const std::string binDir = QUILL_TEST_BIN_DIR;
const std::string assetStage = QUILL_TEST_ASSET_STAGE;

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string outputFile(const std::string& name) { return ::testing::TempDir() + "startup_" + name + ".txt"; }

audio::FakeAudio* childFake = nullptr;

// In the child: standard output into a file, the fake holding the music clock.
audio::FakeAudio& prepareChild(const std::string& out, float musicMs) {
  if (!std::freopen(out.c_str(), "w", stdout)) std::_Exit(3);
  childFake = &audio::useFakeAudio();
  childFake->setMusicMs(musicMs);
  return *childFake;
}

std::function<void()> archiveIn(const std::string& dir) {
  return [dir] { files::initPackedFilesFrom(dir); };
}

// The design-resolution line for the screen the test runs on.
std::string expectedResolutionLine() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return "no display";
  const fw::PixelSize screen{DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d))};
  XCloseDisplay(d);
  const fw::PixelSize r = fw::designResolutionFor(screen);
  return "window resolution = (" + std::to_string(r.width) + "," + std::to_string(r.height) + ")";
}

class Startup : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

constexpr float pastTheEnd = audio::musicMsOfSceneMs(audio::sceneMsOfBeat(164.0f)) + 10.0f;

TEST_F(Startup, StatusLinesInOrderThenTheEnd) {
  const std::string out = outputFile("status");
  // A clock past the end: the first frame asks to quit, the next ends with 0.
  EXPECT_EXIT(
      {
        prepareChild(out, pastTheEnd);
        runShow(displayFrame, archiveIn(binDir));
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(readFile(out), "oke\nplaying @ Fake audio output\n" + expectedResolutionLine() +
                               "\nshaders linked ok\n");
}

TEST_F(Startup, NoAudioDeviceEndsRightAfterItsLine) {
  const std::string out = outputFile("nodevice");
  EXPECT_EXIT(
      {
        prepareChild(out, pastTheEnd).setDevices({});
        runShow(displayFrame, archiveIn(binDir));
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(readFile(out), "oke\nno audio device found\n");
}

// The programs did link, so their line stands; the music is started after it.
TEST_F(Startup, MusicThatDoesNotStartEndsTheStartUpAfterTheShadersLine) {
  const std::string out = outputFile("noplay");
  EXPECT_EXIT(
      {
        prepareChild(out, pastTheEnd).setPlayFails(true);
        runShow(displayFrame, archiveIn(binDir));
      },
      ::testing::ExitedWithCode(1), "");
  const std::string text = readFile(out);
  EXPECT_TRUE(text.ends_with("\nshaders linked ok\ncannot start music stream: " + binDir + "/zene.ogg\n") ||
              text.ends_with("\nshaders linked ok\ncannot start music stream: " + binDir + "zene.ogg\n"))
      << text;
}

// --- Render targets the driver calls incomplete -----------------------------

// The driver's completeness answers, one per check, then its own again.
std::vector<GLenum> scriptedStatuses;
std::size_t statusChecks = 0;
PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC driverStatus = nullptr;

GLenum APIENTRY scriptedStatus(GLenum target) {
  const std::size_t i = statusChecks++;
  return i < scriptedStatuses.size() ? scriptedStatuses[i] : driverStatus(target);
}

TEST_F(Startup, IncompleteRenderTargetsEndTheStartUp) {
  constexpr GLenum complete = GL_FRAMEBUFFER_COMPLETE_EXT;
  struct Case {
    const char* what;
    std::vector<GLenum> statuses;
    const char* lastLine;  // null: start-up goes on
  };
  const Case cases[] = {
      {"texture_a", {GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_EXT},
       "framebuffer incomplete with render texture A (status 0x8cd6)"},
      {"texture_b", {complete, GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_EXT},
       "framebuffer incomplete with render texture B (status 0x8cd7)"},
      {"depth", {complete, complete, GL_FRAMEBUFFER_UNSUPPORTED_EXT},
       "framebuffer incomplete with render texture A and the depth buffer (status 0x8cdd)"},
      // The driver's own answers: all three checks pass.
      {"driver", {}, nullptr},
  };
  for (const auto& c : cases) {
    const std::string out = outputFile(std::string("framebuffer_") + c.what);
    EXPECT_EXIT(
        {
          prepareChild(out, 0.0f);
          test::openTestWindow(1280, 800, "startup");
          fw::windowSizeVar().write({1280, 800});
          scriptedStatuses = c.statuses;
          driverStatus = fw::ext::glCheckFramebufferStatusEXT;
          fw::ext::glCheckFramebufferStatusEXT = scriptedStatus;
          try {
            createRenderTargets();
          } catch (const MessageError& e) {
            reportFatalError(e.what());
          }
          exitProcess(statusChecks == 3 ? 0 : 2);
        },
        ::testing::ExitedWithCode(c.lastLine ? 1 : 0), "")
        << c.what;
    const std::string text = readFile(out);
    EXPECT_TRUE(text.starts_with("window resolution = (1280,800)\n")) << text;
    if (c.lastLine) {
      EXPECT_TRUE(text.ends_with("\n" + std::string(c.lastLine) + "\n")) << text;
    }
  }
}

// --- The state start-up leaves for the first frame -------------------------

GLint textureLevelValue(GLenum target, GLuint texture, GLenum what) {
  glBindTexture(target, texture);
  GLint v = 0;
  glGetTexLevelParameteriv(target, 0, what, &v);
  return v;
}

std::vector<std::uint8_t> textureBytes(GLenum target, GLuint texture, GLenum format, std::size_t size) {
  std::vector<std::uint8_t> bytes(size);
  glBindTexture(target, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(target, 0, format, GL_UNSIGNED_BYTE, bytes.data());
  return bytes;
}

// Each failed check is printed on standard error; the child exits 0 only
// when every check passed.
void checkFirstFrameState() {
  int failures = 0;
  auto check = [&](bool ok, const std::string& what) {
    if (!ok) {
      printErrorLine("check failed: " + what);
      ++failures;
    }
  };
  const fw::PixelSize r = fw::designResolution<int>();

  std::vector<std::string> names;
  for (const auto& entry : fw::textureRegistry().read()) names.push_back(entry.first);
  std::vector<std::string> expected = textureList();
  std::sort(expected.begin(), expected.end());
  check(names == expected, "registry holds exactly the six show textures");
  bool bendedMissing = false;
  try {
    fw::findTexture("bended.png");
  } catch (const std::exception& e) {
    bendedMissing = std::string(e.what()) == "texture 'bended.png' not found!";
  }
  check(bendedMissing, "bended.png is not registered");

  const std::size_t pixels = static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
  for (GLuint t : state::renderTexturesVar().read()) {
    check(textureLevelValue(GL_TEXTURE_2D, t, GL_TEXTURE_WIDTH) == r.width &&
              textureLevelValue(GL_TEXTURE_2D, t, GL_TEXTURE_HEIGHT) == r.height,
          "render texture has the design resolution");
    check(textureLevelValue(GL_TEXTURE_2D, t, GL_TEXTURE_INTERNAL_FORMAT) == GL_RGBA8, "render texture is RGBA8");
    const auto bytes = textureBytes(GL_TEXTURE_2D, t, GL_RGBA, pixels * 4);
    check(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }),
          "render texture holds the cleared colour");
  }
  check(state::renderTexturesVar().read() ==
            std::vector<GLuint>{state::renderTextureAVar().read(), state::renderTextureBVar().read()},
        "the pair cell holds A then B");

  const GLuint line = state::lineTextureVar().read();
  check(textureLevelValue(GL_TEXTURE_1D, line, GL_TEXTURE_WIDTH) == r.height, "line texture has one texel per row");
  check(textureLevelValue(GL_TEXTURE_1D, line, GL_TEXTURE_INTERNAL_FORMAT) == GL_RGBA8, "line texture is RGBA8");

  const GLuint noise = state::noiseTextureVar().read();
  check(textureLevelValue(GL_TEXTURE_2D, noise, GL_TEXTURE_WIDTH) == 256 &&
            textureLevelValue(GL_TEXTURE_2D, noise, GL_TEXTURE_HEIGHT) == 256,
        "noise texture is 256x256");
  const auto noiseBytes = textureBytes(GL_TEXTURE_2D, noise, GL_LUMINANCE, 65536);
  check(std::equal(noiseBytes.begin(), noiseBytes.end(), audio::noiseByteTable()), "noise texture holds the byte table");

  auto getRenderbufferParameter = reinterpret_cast<PFNGLGETRENDERBUFFERPARAMETERIVEXTPROC>(
      glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glGetRenderbufferParameterivEXT")));
  fw::ext::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, state::depthBufferVar().read());
  GLint w = 0, h = 0, depthBits = 0;
  getRenderbufferParameter(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_WIDTH_EXT, &w);
  getRenderbufferParameter(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_HEIGHT_EXT, &h);
  getRenderbufferParameter(GL_RENDERBUFFER_EXT, GL_RENDERBUFFER_DEPTH_SIZE_EXT, &depthBits);
  fw::ext::glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
  check(w == r.width && h == r.height, "depth buffer has the design resolution");
  check(depthBits >= 24, "depth buffer is a deep depth buffer");

  for (const auto& entry : shaderTable()) check(fw::programLinked(entry.first), "program " + entry.first + " linked");

  const audio::FakeAudio& fake = *childFake;
  check(fake.playing(), "music started");
  check(fake.initDevice() == 1 && fake.initFrequency() == 44100, "device 1 opened at 44100 Hz");
  check(fake.lastStreamPath() == binDir + "/zene.ogg" || fake.lastStreamPath() == binDir + "zene.ogg",
        "music opened beside the archive");
  exitProcess(failures == 0 ? 0 : 1);
}

TEST_F(Startup, LeavesTargetsTexturesAndProgramsReady) {
  const std::string out = outputFile("state");
  EXPECT_EXIT(
      {
        prepareChild(out, 0.0f);
        // Bindings as start-up left them, before the frame action binds anything.
        runShow(
            [] {
              GLint fb = -1, rb = -1;
              glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &fb);
              glGetIntegerv(GL_RENDERBUFFER_BINDING_EXT, &rb);
              if (fb != 0 || rb != 0) {
                printErrorLine("check failed: framebuffer 0 and renderbuffer 0 bound");
                exitProcess(1);
              }
              checkFirstFrameState();
            },
            archiveIn(binDir));
      },
      ::testing::ExitedWithCode(0), "");
}

// --- A shot's texture filters against the played show's -------------------

// The minification and magnification filters of render textures A and B, as
// the next frame finds them.
using Filters = std::array<GLint, 4>;

Filters renderTextureFilters() {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  Filters f{};
  std::size_t i = 0;
  for (GLuint t : state::renderTexturesVar().read()) {
    glBindTexture(GL_TEXTURE_2D, t);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &f.at(i++));
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &f.at(i++));
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return f;
}

std::string filtersText(const Filters& f) {
  const auto name = [](GLint v) { return v == GL_NEAREST ? "nearest" : v == GL_LINEAR ? "linear" : "other"; };
  return std::string("A ") + name(f[0]) + "/" + name(f[1]) + ", B " + name(f[2]) + "/" + name(f[3]);
}

int nearestTextures(const Filters& f) {
  return (f[0] == GL_NEAREST && f[1] == GL_NEAREST) + (f[2] == GL_NEAREST && f[3] == GL_NEAREST);
}

// Around the first lcd frame (96) and past the last (142), in an order where a
// shot follows shots past the lcd beats, as in one run of frameshot.
const std::vector<float> shotBeats = {150.5f, 20.5f, 97.5f, 95.5f, 96.5f, 96.0f, 159.0f, 143.5f};

// The played show: one frame per display callback, every half beat from the
// start and at every shot beat, each frame's filters kept as it found them.
// Then the shots, each from restoreStateAtBeat, against the played frames;
// the rate integrators, which the played show's frame times decide, start
// fresh for every shot.
void playThenShoot() {
  static const std::vector<float> played = [] {
    std::vector<float> beats = shotBeats;
    for (float b = 0.0f; b < 159.0f; b += 0.5f) beats.push_back(b);
    std::sort(beats.begin(), beats.end());
    beats.erase(std::unique(beats.begin(), beats.end()), beats.end());
    return beats;
  }();
  static std::size_t next = 0;
  static std::map<float, Filters> playedFilters;
  audio::FakeAudio& clock = *childFake;
  if (next < played.size()) {
    const float beat = played[next++];
    clock.holdAtBeat(beat);
    playedFilters[beat] = renderTextureFilters();
    displayFrame();
    return;
  }
  int failures = 0;
  auto check = [&](bool ok, const std::string& what) {
    if (!ok) {
      printErrorLine("check failed: " + what);
      ++failures;
    }
  };
  for (float beat : shotBeats) {
    restoreStateAtBeat(beat, clock);
    const Filters shot = renderTextureFilters();
    const Filters show = playedFilters.at(beat);
    const std::string at = "beat " + floatText(beat) + ": ";
    check(shot == show, at + "the shot finds " + filtersText(shot) + ", the played show " + filtersText(show));
    check(rec::rateIntegralsVar().read().empty(), at + "the rate integrators start fresh");
    displayFrame();
  }
  // The comparison means something: the lcd pass changes the played show's filters.
  check(nearestTextures(playedFilters.at(96.0f)) == 0, "the first lcd frame finds both textures linear");
  check(nearestTextures(playedFilters.at(96.5f)) == 1, "the first lcd frame leaves one texture, its source, nearest");
  exitProcess(failures == 0 ? 0 : 1);
}

TEST_F(Startup, AShotFindsTheTextureFiltersThePlayedShowHasAtItsBeat) {
  const std::string out = outputFile("shot_filters");
  EXPECT_EXIT(
      {
        prepareChild(out, 0.0f);
        runShow(playThenShoot, archiveIn(binDir));
      },
      ::testing::ExitedWithCode(0), "");
}

// --- Archives that lack a texture or hold a program that does not link ------

// The show's archive members, one of them with other contents or, without
// contents, left out.
void writeFixtureArchive(const std::string& dir, const std::string& member,
                         const std::optional<std::string>& contents) {
  std::vector<files::ArchiveInput> members;
  for (const auto& entry : fs::recursive_directory_iterator(assetStage)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), assetStage).generic_string();
    if (name == member && !contents) continue;
    std::string bytes = name == member ? *contents : readFile(entry.path().string());
    members.push_back({name, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
  }
  fs::create_directories(dir);
  files::writeArchive(dir + "/stuff.dat", members);
}

// The textures are registered before the render targets are made, so the
// archive's own failure comes before the resolution line.
TEST_F(Startup, ATextureMissingFromTheArchiveEndsBeforeTheResolutionLine) {
  const std::string dir = ::testing::TempDir() + "startup_without_texture";
  writeFixtureArchive(dir, "Data/c.jpg", std::nullopt);
  const std::string out = outputFile("without_texture");
  EXPECT_EXIT(
      {
        prepareChild(out, pastTheEnd);
        runShow(displayFrame, archiveIn(dir));
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(readFile(out), "oke\nplaying @ Fake audio output\nfatal error: file not found: Data/c.jpg\n");
}

TEST_F(Startup, ShaderThatFailsEndsTheStartUpWithoutSuccessLine) {
  struct Case {
    const char* name;
    const char* fragmentSource;
    const char* printed;   // a line standard output must hold
    const char* lastLine;  // its last line, when the show reports the failure itself
  };
  const Case cases[] = {
      // Compiles, but reads a varying the vertex shader never writes.
      {"link", "#version 120\nvarying vec3 neverWritten;\nvoid main() { gl_FragColor = vec4(neverWritten, 1.0); }\n",
       "link error @ shader program \"trivial\":", "shader program \"trivial\" not linked!"},
      {"compile", "#version 120\nvoid main() { this does not compile }\n",
       "compile error @ fragment shader \"trivial\":", nullptr},
  };
  for (const auto& c : cases) {
    const std::string dir = ::testing::TempDir() + "startup_broken_" + c.name;
    writeFixtureArchive(dir, "Shaders/trivial.fsh", c.fragmentSource);
    const std::string out = outputFile(std::string("broken_") + c.name);
    EXPECT_EXIT(
        {
          // Past the end: a start-up that went on would end with status 0.
          prepareChild(out, pastTheEnd);
          runShow(displayFrame, archiveIn(dir));
        },
        ::testing::ExitedWithCode(1), "")
        << c.name;
    const std::string text = readFile(out);
    EXPECT_NE(text.find(c.printed), std::string::npos) << text;
    if (c.lastLine) {
      EXPECT_TRUE(text.ends_with(std::string(c.lastLine) + "\n")) << text;
    }
    EXPECT_EQ(text.find("shaders linked ok"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace quill::show
