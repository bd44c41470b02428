/*
 * Reads and writes the binary mesh-file format one part at a time. A MeshInput holds an open
 * handle and a running count of the bytes still unread, and every read checks that count first.
 * Because of this, a size that the file announces is compared with what is really there before any
 * buffer is allocated. readMeshParts gets that count by seeking, or reads a handle that cannot
 * seek into memory and parses it through a memory stream. Writing checks every part before it
 * emits its first byte.
 */
#include "state/geometry/mesh_file.hpp"

#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <variant>

#include "state/geometry/binary_io.hpp"
#include "util/errors.hpp"
#include "util/file_handle.hpp"
#include "util/path.hpp"
#include "util/regular_file.hpp"

namespace quill::state {
namespace {

// What is left between the handle's position and its end, when it can seek.
std::optional<std::uint64_t> bytesLeft(std::FILE* file, const std::string& source) {
  // Any failure to learn the position or to reach the end, as on a pipe, is reported as no answer,
  // so the caller can fall back to reading everything.
  const off_t here = ::ftello(file);
  if (here < 0 || ::fseeko(file, 0, SEEK_END) != 0) return std::nullopt;
  const off_t end = ::ftello(file);
  // Once the end has been reached, the original position must be restored, or later reads would
  // start at the end; if that fails, the read cannot go on.
  if (::fseeko(file, here, SEEK_SET) != 0 || end < 0) {
    throw IoError(source + ": cannot seek: " + std::strerror(errno));
  }
  // A position already at or past the end counts as nothing left.
  return end > here ? std::uint64_t(end - here) : 0;
}

// Part 0 stands for the file's head; failure texts are made only on failure.
std::string describe(std::int32_t part, const char* field) {
  // For example, part 2 and "vertex count" give "part 2's vertex count".
  return part == 0 ? field : "part " + std::to_string(part) + "'s " + field;
}

// Reads one file's fields and keeps left_ equal to the bytes not yet consumed. Each read subtracts
// exactly what it took, so the size checks stay accurate across the whole file.
class MeshInput {
 public:
  MeshInput(std::FILE* file, const std::string& source, std::uint64_t left)
      : file_(file), source_(source), left_(left) {}

  std::uint64_t left() const { return left_; }

  std::int32_t int32(std::int32_t part, const char* field) {
    require(4, part, field);
    left_ -= 4;
    return readInt32(file_, source_);
  }

  VertexArrays part(std::int32_t index) {
    const std::int32_t flag = int32(index, "texture flag");
    const std::int32_t n = int32(index, "vertex count");
    if (n < 0) {
      throw IoError(source_ + ": part " + std::to_string(index) + " announces a negative vertex count (" +
                    std::to_string(n) + ")");
    }
    // 64-bit sizes: no count can overflow them.
    const std::uint64_t bytes = std::uint64_t(n) * (flag == 1 ? 32 : 24);
    // With flag 1 each vertex takes 12 + 12 + 8 = 32 bytes: 10 vertices need 320 bytes, so a file
    // with 300 bytes left fails here before anything is allocated.
    if (bytes > left_) {
      throw IoError(source_ + ": part " + std::to_string(index) + " announces " + std::to_string(n) +
                    " vertices (" + std::to_string(bytes) + " bytes) but the file ends " +
                    std::to_string(left_) + " bytes later");
    }
    VertexArrays out;
    out.vertexCount = n;
    // Positions, normals and texture coordinates are read in the order of the file layout, and
    // each call checks its own size again.
    out.vertexPositions = floats(3 * std::size_t(n), index, "positions");
    out.vertexNormals = floats(3 * std::size_t(n), index, "normals");
    switch (flag) {
      case 0: break;
      case 1: out.vertexTexCoords = floats(2 * std::size_t(n), index, "texture coordinates"); break;
      default:
        throw UnmatchedCaseError("Mesh:(readMeshParts, texture flag test): Non-exhaustive patterns "
                                 "in case: flag " + std::to_string(flag) + " in part " +
                                 std::to_string(index) + " of " + source_);
    }
    return out;
  }

 private:
  void require(std::uint64_t bytes, std::int32_t part, const char* field) const {
    if (bytes > left_) throw IoError(source_ + ": the file ends before " + describe(part, field));
  }

  FloatBuffer floats(std::size_t count, std::int32_t part, const char* field) {
    // The byte count is computed in 64 bits, so it cannot wrap before it is compared with what is
    // left.
    require(4 * std::uint64_t(count), part, field);
    FloatBuffer b = FloatBuffer::allocate(count);
    readExactly(file_, b.data(), 4 * count, source_);
    left_ -= 4 * std::uint64_t(count);
    return b;
  }

  std::FILE* file_;
  // A reference: the caller's name must outlive this reader, which holds for the readParts call
  // that creates and uses it.
  const std::string& source_;
  std::uint64_t left_;
};

std::vector<VertexArrays> readParts(std::FILE* file, const std::string& source,
                                    std::uint64_t left) {
  MeshInput in(file, source, left);
  // Part numbers in failure texts start at 1, and 0 names the file's head.
  const std::int32_t count = in.int32(0, "the part count");
  // The count is not trusted, but every part takes at least 8 bytes of what
  // is left: no more records than that are reserved, and a count the file
  // can hold is reserved exactly, so the list never grows by copying.
  std::vector<VertexArrays> parts;
  // For example, a count of 1000000 with 80 bytes left reserves 10 records.
  if (count > 0) parts.reserve(std::size_t(std::min<std::uint64_t>(std::uint64_t(count), in.left() / 8)));
  // A count of zero or less runs no iteration and yields an empty list.
  for (std::int32_t k = 1; k <= count; ++k) parts.push_back(in.part(k));
  return parts;
}

// A negative count is rejected here because checkVertexArrays treats it as zero vertices and would
// let it pass, while the reader refuses a negative count.
void checkWritable(const VertexArrays& part) {
  if (part.vertexCount < 0) {
    throw MessageError("vertex arrays with a negative count (" + std::to_string(part.vertexCount) +
                       ") cannot be written");
  }
  checkVertexArrays(part);
}

// Only a regular file: a FIFO would block the open, and a pipe or device
// would be read whole before its length could be checked.
FileHandle openMeshFile(const std::string& path) {
  auto opened = openRegularFile(path);
  if (const auto* failure = std::get_if<OpenFailure>(&opened)) throw IoError(path + ": " + failure->text());
  return std::get<FileHandle>(std::move(opened));
}

}  // namespace

std::vector<VertexArrays> readMeshParts(std::FILE* file, const std::string& source) {
  // A seekable handle is read in place, bounded by its measured size.
  if (const auto left = bytesLeft(file, source)) return readParts(file, source, *left);
  // Otherwise the whole input is buffered, so its length is known before any part is sized.
  std::string all = readToEnd(file);
  if (std::ferror(file)) throw IoError(source + ": read failed: " + std::strerror(errno));
  // Empty input fails here with the same text the part-count read would give.
  if (all.empty()) throw IoError(source + ": the file ends before the part count");
  // all is declared before memory, so the stream is closed before the bytes it reads are freed.
  FileHandle memory(::fmemopen(all.data(), all.size(), "rb"));
  if (!memory) throw IoError(source + ": " + std::strerror(errno));
  // The buffered length becomes the limit for the size checks.
  return readParts(memory.get(), source, all.size());
}

std::vector<VertexArrays> readMeshFileParts(const std::string& path) {
  const FileHandle file = openMeshFile(path);
  return readMeshParts(file.get(), path);
}

std::vector<VertexArrays> loadMeshFile(const std::string& name) {
  return readMeshFileParts(joinPath("Data", name));
}

void writeVertexArrays(std::FILE* file, std::span<const VertexArrays> parts) {
  // The count is written as a 32-bit integer, so it must fit one.
  if (parts.size() > std::size_t(std::numeric_limits<std::int32_t>::max())) {
    throw MessageError("too many parts for a mesh file: " + std::to_string(parts.size()));
  }
  // All parts are checked first, so a bad part stops the write before any byte reaches the handle.
  for (const VertexArrays& part : parts) checkWritable(part);
  // Names the write in any IoError raised by the helpers below.
  const std::string source = "writeVertexArrays";
  writeInt32(file, std::int32_t(parts.size()), source);
  for (const VertexArrays& part : parts) {
    // checkWritable has already ensured a non-negative count, so this conversion keeps its value.
    const std::size_t n = std::size_t(part.vertexCount);
    writeInt32(file, part.vertexTexCoords ? 1 : 0, source);
    writeInt32(file, part.vertexCount, source);
    // 12n bytes are three 4-byte floats per vertex: 3 vertices give 36 bytes.
    writeExactly(file, part.vertexPositions.data(), 12 * n, source);
    writeExactly(file, part.vertexNormals.data(), 12 * n, source);
    // The flag written above tells the reader whether these 8n bytes follow.
    if (part.vertexTexCoords) writeExactly(file, part.vertexTexCoords->data(), 8 * n, source);
  }
}

}  // namespace quill::state
