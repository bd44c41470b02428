// Fuzzes the mesh file reader with arbitrary file images, read from memory
// through the same handle code as files. A failure must be an input/output or
// unmatched-case failure; a success must hold exactly what the file says:
// written back, the parts give the bytes that were read, and interleaving
// them carries every normal and position.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "state/geometry/mesh_file.hpp"
#include "util/errors.hpp"
#include "util/file_handle.hpp"

namespace {

using namespace quill;
using namespace quill::state;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

bool sameFloats(const float* a, const float* b, std::size_t count) {
  return count == 0 || std::memcmp(a, b, 4 * count) == 0;
}

void checkParts(const std::vector<VertexArrays>& parts, const std::uint8_t* data, long consumed) {
  std::size_t total = 0;
  for (const VertexArrays& p : parts) {
    check(p.vertexCount >= 0);
    const std::size_t n = std::size_t(p.vertexCount);
    check(p.vertexPositions.size() == 3 * n && p.vertexNormals.size() == 3 * n);
    check(!p.vertexTexCoords || p.vertexTexCoords->size() == 2 * n);
    total += n;
  }

  char* written = nullptr;
  std::size_t writtenSize = 0;
  std::FILE* out = ::open_memstream(&written, &writtenSize);
  check(out != nullptr);
  writeVertexArrays(out, parts);
  check(std::fclose(out) == 0);
  if (parts.empty()) {
    // A part count of 0 or less reads as no part and is written back as 0.
    check(writtenSize == 4 && std::memcmp(written, "\0\0\0\0", 4) == 0);
  } else {
    check(long(writtenSize) == consumed && std::memcmp(written, data, writtenSize) == 0);
  }
  std::free(written);

  const InterleavedVertexArray packed = interleaveVertexArrays(parts);
  check(packed.interleavedCount == std::int64_t(total));
  check(packed.interleavedBuffer.size() == 6 * total);
  const float* v = packed.interleavedBuffer.data();
  for (const VertexArrays& p : parts) {
    for (std::int32_t i = 0; i < p.vertexCount; ++i, v += 6) {
      check(sameFloats(v, p.vertexNormals.data() + 3 * i, 3));
      check(sameFloats(v + 3, p.vertexPositions.data() + 3 * i, 3));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // fmemopen wants a writable buffer of at least one byte; the reader sees
  // exactly `size` of them.
  std::vector<std::uint8_t> image(data, data + size);
  image.push_back(0);
  FileHandle file(::fmemopen(image.data(), size == 0 ? 1 : size, "rb"));
  check(file != nullptr);
  if (size == 0) std::fgetc(file.get());  // nothing left to read

  std::vector<VertexArrays> parts;
  try {
    parts = readMeshParts(file.get(), "fuzz input");
  } catch (const IoError&) {
    return 0;
  } catch (const UnmatchedCaseError&) {
    return 0;
  }
  checkParts(parts, data, std::ftell(file.get()));
  // Half the parts released by hand, twice; the rest by their last copy.
  for (std::size_t i = 0; i < parts.size(); i += 2) {
    freeVertexArrays(parts[i]);
    freeVertexArrays(parts[i]);
  }
  return 0;
}
