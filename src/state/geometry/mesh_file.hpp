#pragma once
// Mesh files "Data/<name>", plain files relative to the current folder: a
// 32-bit part count, then per part a 32-bit texture flag (0 or 1), a 32-bit
// vertex count n, 12n bytes of positions, 12n bytes of normals and, with flag
// 1, 8n bytes of texture coordinates; all little-endian, nothing else.
//
// A file comes from disk and may be damaged: every announced size is checked
// against what is left of the file before anything is allocated, a file that
// ends early is an input/output failure naming it, a flag other than 0 or 1
// is an unmatched-case failure, and a failure releases the parts read so far.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "state/geometry/vertex_arrays.hpp"

namespace quill::state {

// The parts of "Data/" + name, in file order. IoError when the file cannot be
// opened or read or is shorter than it says; UnmatchedCaseError on a bad flag.
std::vector<VertexArrays> readMeshFileParts(const std::string& path);
std::vector<VertexArrays> loadMeshFile(const std::string& name);

// The part count and every part from an open binary handle; `source` names it
// in failures. A handle that cannot seek (a pipe) is read to its end first.
std::vector<VertexArrays> readMeshParts(std::FILE* file, const std::string& source = "mesh file");

// The parts in the same format, to a handle opened for binary writing (not
// opened or closed here). Every part is checked before the first byte is
// written: a negative count, or a buffer smaller than its count needs, fails
// with MessageError; a failed write is an IoError.
void writeVertexArrays(std::FILE* file, std::span<const VertexArrays> parts);

}  // namespace quill::state
