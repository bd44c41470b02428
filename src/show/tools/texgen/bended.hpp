#pragma once
// "bended.png": a neon city at dusk that tiles without a seam from left to
// right, for the layer that scrolls it sideways and bends its rows.
#include <string>

namespace texgen {

// Writes the picture as a 512 x 512 RGB PNG; false (with a line on standard
// error) when the file cannot be written.
bool writeBended(const std::string& path);

}  // namespace texgen
