#pragma once
// Textures kept by file name: archive images decoded, scaled to powers of two
// when the hardware needs it, and uploaded as 2D textures.
#include <GL/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/texture_create.hpp"
#include "framework/texture_image.hpp"
#include "framework/viewport.hpp"
#include "util/cell.hpp"

namespace quill::fw {

using TexSize = PixelSize;  // (width, height)

struct Tex {
  GLuint tex_object = 0;
  TexSize tex_size;  // as stored in the archive, before any power-of-two scaling
};

using TextureMap = std::map<std::string, Tex>;
using NamedTextures = std::vector<std::pair<std::string, Tex>>;

// Empty until the start-up fills it once.
Cell<TextureMap>& textureRegistry();

// The registered texture; IoError "texture '<name>' not found!" otherwise.
Tex findTexture(const std::string& name);

// Loads "Data/<name>" for every name, in order.
NamedTextures loadTextures(const std::vector<std::string>& names);
// The map built from such a list (a repeated name keeps its later texture).
TextureMap textureMapFrom(const NamedTextures& list);
// loadTextures, then fills textureRegistry.
void registerTextures(const std::vector<std::string>& names);

// A member by its full archive name, channel count as stored, smooth.
Tex loadTexture(const std::string& member);
// requestedChannels 0 keeps the stored count.
Tex loadTextureFile(const std::string& member, int requestedChannels, bool smooth);
// Faces <base>0.<ext> .. <base>5.<ext> as +X, -X, +Y, -Y, +Z, -Z; no scaling.
GLuint loadCubeMapTexture(const std::string& base, const std::string& ext);

// A new 2D texture holding the image (scaled to powers of two when
// npotAllowedVar is false); left bound to GL_TEXTURE_2D.
GLuint uploadImageTexture(const DecodedImage& image, bool smooth);
GLuint textureFromImage(const DecodedImage& image);

// "Data" joined with a name: a name starting with '/' stands alone.
std::string dataMemberName(const std::string& name);

}  // namespace quill::fw
