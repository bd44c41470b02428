/*
 * Builds the fixture archive's members in memory: images made by makePixels and encoded to PNG or
 * JPEG, shader sources as raw bytes, and inputs that cannot load. It writes them once per process
 * into a temporary directory and points the packed-file layer at it. GLFixture's SetUp must run
 * before any GL query, because it opens the window's context first. It also resets the
 * non-power-of-two switch to allowed, so a test that turns it off leaves no trace in the next. The
 * query helpers read level 0 of whatever texture is bound to the given target, so callers must
 * bind first.
 */
#pragma once
// What the GL tests of textures and shaders share: one small GLUT window as
// the context, and one fixture archive packed by our own writer.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "../common/gl_query.hpp"
#include "../common/gl_window.hpp"
#include "../common/image.hpp"
#include "files/packed.hpp"
#include "files/writer.hpp"
#include "framework/capabilities.hpp"
#include "framework/glext.hpp"

namespace quill::test {

// Copies the characters byte for byte, with no terminating zero.
inline std::vector<std::uint8_t> textBytes(const std::string& text) { return {text.begin(), text.end()}; }

// Four quadrants of distinct colours, so a flip or a swap shows.
inline std::vector<std::uint8_t> quadrantPixels(int w, int h) {
  return makePixels(w, h, 3, [&](int x, int y, int k) -> std::uint8_t {
    static const std::uint8_t colours[4][3] = {{220, 30, 30}, {30, 200, 40}, {40, 40, 210}, {230, 220, 40}};
    // q is 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right. For a 300x200 image, pixel
    // (160, 50) has y < 100 and x >= 150, so q = 1, and channels k = 0..2 give 30, 200, 40.
    const int q = (y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1);
    return colours[q][k];
  });
}

inline const char* plainVertexShader = R"(#version 120
void main() {
  gl_TexCoord[0] = gl_MultiTexCoord0;
  gl_Position = ftransform();
}
)";

inline const char* photoFragmentShader = R"(#version 120
uniform sampler2D photo;
uniform float gain;
void main() {
  gl_FragColor = texture2D(photo, gl_TexCoord[0].st) * gain;
}
)";

inline const char* uniformsVertexShader = R"(#version 120
attribute float weight;
varying float w;
void main() {
  w = weight;
  gl_Position = ftransform();
}
)";

inline const char* uniformsFragmentShader = R"(#version 120
uniform float f;
uniform vec2 v2;
uniform vec3 v3;
uniform vec4 v4;
uniform int i;
uniform int u;
uniform float g;
uniform float arr[4];
uniform float one[1];
varying float w;
void main() {
  float a = arr[0] + arr[1] + arr[2] + arr[3] + one[0];
  gl_FragColor = vec4(f + v2.x + v2.y, v3.x + v3.y + v3.z, v4.x + v4.y + v4.z + v4.w + float(i + u),
                      a + g + w);
}
)";

// Member names are paths inside the archive: images sit under Data/, cube faces under Cube/ and
// shader sources under Shaders/.
inline std::vector<files::ArchiveInput> fixtureMembers() {
  std::vector<files::ArchiveInput> m;
  auto add = [&](std::string name, std::vector<std::uint8_t> bytes) { m.push_back({std::move(name), std::move(bytes)}); };
  // Red equals x, which fits a byte because the image is 256 wide; green equals y and blue is 90.
  add("Data/a.jpg", encodeJpg(256, 128, 3, makePixels(256, 128, 3, [](int x, int y, int k) {
                                return static_cast<std::uint8_t>(k == 0 ? x : k == 1 ? y : 90);
                              })));
  // The largest value, at x = 5, y = 2, k = 3, is 200 + 22 + 9 = 231, so the cast never wraps.
  add("Data/rgba.png", encodePng(6, 3, 4, makePixels(6, 3, 4, [](int x, int y, int k) {
                                   return static_cast<std::uint8_t>(x * 40 + y * 11 + k * 3);
                                 })));
  // Two channels: luminance y * 60, at most 180, and alpha 255 - x.
  add("Data/la.png", encodePng(4, 4, 2, makePixels(4, 4, 2, [](int x, int y, int k) {
                                 return static_cast<std::uint8_t>(k ? 255 - x : y * 60);
                               })));
  // 300x200 is a power of two on neither side, for the scaling test; photo.png is the picture the
  // photo test draws.
  add("Data/wide.png", encodePng(300, 200, 3, quadrantPixels(300, 200)));
  add("Data/photo.png", encodePng(64, 40, 3, quadrantPixels(64, 40)));
  // Plain text under an image name: the archive holds it, but decoding fails.
  add("Data/bad.jpg", textBytes("this is no image at all"));
  // Faces sky0 to sky5 are each one colour, with bytes i*40, i*40+1 and i*40+2; face 5 gives 200,
  // 201, 202, so a face read in the wrong slot shows.
  for (int i = 0; i < 6; ++i) {
    add("Cube/sky" + std::to_string(i) + ".png", encodePng(3, 3, 3, makePixels(3, 3, 3, [i](int, int, int k) {
                                                           return static_cast<std::uint8_t>(i * 40 + k);
                                                         })));
  }
  add("Shaders/photo.vsh", textBytes(plainVertexShader));
  add("Shaders/photo.fsh", textBytes(photoFragmentShader));
  add("Shaders/uni.vsh", textBytes(uniformsVertexShader));
  add("Shaders/uni.fsh", textBytes(uniformsFragmentShader));
  // These three sources have errors in their bodies that a GLSL compiler rejects.
  add("Shaders/va.vsh", textBytes("#version 120\nvoid main() { gl_Position = undefinedThing; }\n"));
  add("Shaders/vb.vsh", textBytes("#version 120\nvoid main() { int x = ; }\n"));
  add("Shaders/va.fsh", textBytes("#version 120\nvoid main() { gl_FragColor = 1; }\n"));
  // Each compiles; neither has main, so a program of them does not link.
  add("Shaders/nomain.vsh", textBytes("#version 120\nvoid helper() {}\n"));
  add("Shaders/nomain.fsh", textBytes("#version 120\nvoid other() {}\n"));
  // Lies one directory deeper than the other shader members.
  add("Shaders/sub/deep.fsh", textBytes("#version 120\nvoid main() { gl_FragColor = vec4(1.0); }\n"));
  // A member of zero bytes.
  add("Shaders/empty.vsh", {});
  return m;
}

// Packs the fixture archive into a fresh directory and opens it, once.
// The directory goes when the process ends normally.
inline void useFixtureArchive() {
  // Its destructor runs during static destruction; the error_code overload of remove_all keeps a
  // failed removal from throwing at that point.
  struct TempDirectory {
    std::string path;
    ~TempDirectory() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  };
  // A function-local static: the lambda runs on the first call only, and if it throws, the static
  // stays uninitialised and the next call tries again.
  static const TempDirectory directory = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "quill-texture-XXXXXX").string();
    // mkdtemp rewrites the six trailing X characters in place, so the string's own buffer is
    // passed; it returns null on failure.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    // The archive must be complete before the packed-file layer is pointed at its directory.
    files::writeArchive(pattern + "/stuff.dat", fixtureMembers());
    files::initPackedFilesFrom(pattern);
    return TempDirectory{pattern};
  }();
}

// A small window whose context the tests draw with, once per process.
inline void useGLContext() { quill::test::openTestWindow(64, 64, "texture tests"); }

class GLFixture : public ::testing::Test {
 protected:
  // The context comes first because the loaders and GL queries need a current context.
  // npotAllowedVar is written on every test because some tests switch it off.
  void SetUp() override {
    useGLContext();
    useFixtureArchive();
    fw::npotAllowedVar().write(true);
  }
};

// v starts at 0, so a query that writes nothing yields 0.
inline GLint texParameter(GLenum target, GLenum name) {
  GLint v = 0;
  glGetTexParameteriv(target, name, &v);
  return v;
}

// Always queries level 0 of the texture bound to target.
inline GLint levelParameter(GLenum target, GLenum name) {
  GLint v = 0;
  glGetTexLevelParameteriv(target, 0, name, &v);
  return v;
}

// The texels of level 0 as unsigned bytes, rows packed.
inline std::vector<std::uint8_t> texelBytes(GLenum target, GLenum format, int w, int h, int channels) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * channels);
  // The caller's pack alignment is saved here and put back after the read.
  const GLint old = glInteger(GL_PACK_ALIGNMENT);
  // With alignment 1, rows are written without padding. Under the default of 4, a 3-pixel RGB row
  // of 9 bytes would be padded to 12 and overrun a vector sized w*h*channels.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(target, 0, format, GL_UNSIGNED_BYTE, out.data());
  glPixelStorei(GL_PACK_ALIGNMENT, old);
  return out;
}

}  // namespace quill::test
