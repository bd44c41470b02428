#pragma once
// The packed data archive "stuff.dat" beside the program: the start-up check
// and reading members by name. Every failure of this layer prints one line on
// standard output and ends the process with status 1; nothing is thrown.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "files/record.hpp"
#include "util/cell.hpp"
#include "util/either.hpp"
#include "util/errors.hpp"
#include "util/file_handle.hpp"

namespace quill::files {

// A member's bytes (its length is the vector's size), shared by every holder.
using MemberBuffer = std::shared_ptr<const std::vector<std::uint8_t>>;

// A read-only view that shares the member buffer instead of copying it.
struct ByteString {
  MemberBuffer buffer;
  std::size_t offset = 0;
  std::size_t length = 0;
  std::span<const std::uint8_t> bytes() const;
};

// 8-bit interleaved samples as decoded; channels is the count in pixels.
struct DecodedImage {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<std::uint8_t> pixels;
};

// The program's directory with its trailing '/': "./" until start-up sets it.
Cell<std::string>& demoDirectoryVar();
// The verified members in file order; filled once by start-up.
Cell<std::vector<File>>& archiveDirectoryVar();
std::string getDemoDirectory();
std::vector<File> getArchiveDirectory();

// The directory joined with "stuff.dat".
std::string archivePathIn(const std::string& directory);

// The message on standard output as one line (a member name read from the
// archive may hold anything), then exit status 1.
[[noreturn]] void fatalError(const std::string& message);
// "fatal error: file not found: <name>"; the second argument is ignored.
[[noreturn]] void fileNotFound(const std::string& name, const std::string& ignored = {});

// The first entry named name ('\' read as '/'); fatal when there is none.
File lookupPackedFile(const std::string& name);

// The archive opened at a plain member's first data byte.
FileHandle openPackedFile(const std::string& name);

// Sets demoDirectoryVar to the running executable's directory (/proc/self/exe).
void initDemoDirectory();
// Locates the program's directory, reads and verifies "stuff.dat" there,
// fills archiveDirectoryVar and prints "oke".
void initPackedFiles();
// The same with the archive in the given directory (tests use it).
void initPackedFilesFrom(const std::string& directory);

MemberBuffer readPackedFile(const std::string& name);
ByteString readPackedByteString(const std::string& name);
// One character per byte, nothing translated or dropped.
std::string readPackedString(const std::string& name);
// channels 0: as stored in the image; 1..4: converted by the decoder.
DecodedImage loadPackedImage(const std::string& name, int channels);
DecodedImage loadPackedImageAsStored(const std::string& name);

// A decoding result of this layer that holds no result ends the program as
// an unmatched case with this text (through fromRight of util/either.hpp);
// the decoder's own message is not shown.
inline constexpr char kNoDecodedResult[] = "fromRight: no result (Files/Packed, line 283)";

// The image of a decoding result; a failure (the decoder's reason) is raised as
// UnmatchedCaseError(kNoDecodedResult).
inline DecodedImage decodedOrFail(Either<std::string, DecodedImage> outcome) {
  return fromRight<UnmatchedCaseError>(std::move(outcome), kNoDecodedResult);
}

}  // namespace quill::files
