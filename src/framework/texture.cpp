/*
 * Loads archive images into GL textures and keeps a name-to-texture registry. textureFromMember
 * reads a member, decodes it, creates and binds a 2D texture, then uploads the image as is or
 * resampled to power-of-two sizes according to npotAllowedVar. Registered textures are found by
 * file name through findTexture, and cube maps load six numbered members with no scaling.
 */
#include "framework/texture.hpp"

#include <array>

#include "framework/capabilities.hpp"
#include "framework/pixel_format.hpp"
#include "util/errors.hpp"

namespace quill::fw {
namespace {

constexpr std::array<GLenum, 6> cubeFaceTargets = {
    GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
    GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};

std::span<const std::uint8_t> bytesOf(const files::MemberBuffer& buffer) {
  return {buffer->data(), buffer->size()};
}

// Sends packed 8-bit rows to target, at the image's own size.
void specifyImage(GLenum target, const DecodedImage& image) {
  const auto formats = formatsForChannels(image.channels);
  // The size is checked before the buffer is compared, so impossible dimensions raise IoError
  // before the shorter-buffer InternalError.
  const std::size_t bytes = checkedImageBytes(image.width, image.height, image.channels);
  if (image.pixels.size() < bytes) throw InternalError("image pixel buffer shorter than its size");
  // Decoded and resampled rows are packed; GL must not expect 4-byte rows.
  UnpackAlignment alignment(1);
  glTexImage2D(target, 0, static_cast<GLint>(formats.internalFormat), image.width, image.height, 0,
               formats.pixelFormat, GL_UNSIGNED_BYTE, image.pixels.data());
}

// A new 2D texture, bound and filtered, before the image is looked at.
GLuint prepareImageTexture(bool smooth) {
  GLuint name = 0;
  glGenTextures(1, &name);
  bindNewTexture(name);
  // bindNewTexture already sets linear filtering, so only the non-smooth case needs the nearest
  // override.
  if (!smooth) setTextureFilter(GL_TEXTURE_2D, false);
  return name;
}

void fillImageTexture(const DecodedImage& image) {
  if (npotAllowedVar().read()) {
    specifyImage(GL_TEXTURE_2D, image);
  } else {
    specifyImage(GL_TEXTURE_2D, powerOfTwoImage(image));
  }
}

Tex textureFromMember(const std::string& member, int requestedChannels, bool smooth) {
  const files::MemberBuffer buffer = files::readPackedFile(member);
  DecodeOutcome outcome = decodeImage(bytesOf(buffer), requestedChannels);
  const GLuint name = prepareImageTexture(smooth);
  // Decode failure is raised here, after the texture name has been generated and bound.
  const DecodedImage image = files::decodedOrFail(std::move(outcome));
  fillImageTexture(image);
  // The recorded size is the decoded image's own, not the power-of-two size that may have been
  // uploaded.
  return Tex{name, TexSize{image.width, image.height}};
}

}  // namespace

Cell<TextureMap>& textureRegistry() {
  static Cell<TextureMap> c{"textureRegistry"};
  return c;
}

Tex findTexture(const std::string& name) {
  return textureRegistry().with([&](const TextureMap& map) {
    const auto it = map.find(name);
    // Thrown from inside the cell callback; "sky" missing gives "texture 'sky' not found!".
    if (it == map.end()) throw IoError("texture '" + name + "' not found!");
    return it->second;
  });
}

std::string dataMemberName(const std::string& name) {
  if (name.empty()) return "Data";
  if (name.front() == '/') return name;
  return "Data/" + name;
}

NamedTextures loadTextures(const std::vector<std::string>& names) {
  NamedTextures list;
  list.reserve(names.size());
  for (const std::string& name : names) {
    // Channel count 0 keeps the stored count, with smooth filtering.
    list.emplace_back(name, textureFromMember(dataMemberName(name), 0, true));
  }
  return list;
}

TextureMap textureMapFrom(const NamedTextures& list) {
  TextureMap map;
  for (const auto& [name, tex] : list) map.insert_or_assign(name, tex);
  return map;
}

void registerTextures(const std::vector<std::string>& names) {
  // The registry is replaced whole by the new map, not merged with earlier entries.
  textureRegistry().write(textureMapFrom(loadTextures(names)));
}

Tex loadTexture(const std::string& member) { return textureFromMember(member, 0, true); }

Tex loadTextureFile(const std::string& member, int requestedChannels, bool smooth) {
  return textureFromMember(member, requestedChannels, smooth);
}

GLuint loadCubeMapTexture(const std::string& base, const std::string& ext) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_CUBE_MAP, name);
  setTextureFilter(GL_TEXTURE_CUBE_MAP, true);
  for (std::size_t i = 0; i < cubeFaceTargets.size(); ++i) {
    // base "sky" and ext "png" give "sky0.png" to "sky5.png", and face i goes to
    // cubeFaceTargets[i].
    const std::string member = base + std::to_string(i) + "." + ext;
    const files::MemberBuffer buffer = files::readPackedFile(member);
    const DecodedImage image = files::decodedOrFail(decodeImage(bytesOf(buffer), 0));
    // No power-of-two check here, unlike fillImageTexture.
    specifyImage(cubeFaceTargets[i], image);
  }
  return name;
}

GLuint uploadImageTexture(const DecodedImage& image, bool smooth) {
  const GLuint name = prepareImageTexture(smooth);
  fillImageTexture(image);
  return name;
}

GLuint textureFromImage(const DecodedImage& image) { return uploadImageTexture(image, true); }

}  // namespace quill::fw
