#pragma once
// Pixels read back from GL for the tools that save pictures: GL hands rows
// bottom first, pictures are stored top row first.
#include <GL/gl.h>

#include <string>
#include <vector>

namespace quill::fw {

// RGB, top row first: the window's back buffer, and level 0 of a 2D texture.
// Both leave the framebuffer or the texture binding changed.
std::vector<unsigned char> readWindowPixels(int width, int height);
std::vector<unsigned char> readTexturePixels(GLuint texture, int width, int height);

// Writes an RGB picture (top row first) as a PNG, in full or not at all (an
// existing file is replaced only by a complete one). When it cannot, IoError
// names the path and the reason.
void savePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

}  // namespace quill::fw
