/*
 * Tests reading the archive stuff.dat. The fixture writes thirteen members with writeArchive and
 * runs the start-up check, which prints "oke". Tests then read members back as buffers, strings,
 * byte strings, decoded images and open file handles. Fatal outcomes run as death tests whose
 * single line is moved to standard error by stdoutToStderr and matched whole. Later tests replace
 * or damage the archive after start-up and expect reads to end at once naming the member. Others
 * expect start-up to reject a missing, corrupted, oversized, folder or FIFO archive.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../common/image.hpp"
#include "../common/process.hpp"
#include "files/image.hpp"
#include "files/keys.hpp"
#include "files/packed.hpp"
#include "files/writer.hpp"

namespace quill::files {
namespace {

using namespace quill::test;
using ::testing::ExitedWithCode;
namespace fs = std::filesystem;

std::vector<std::uint8_t> tinyPng() {
  // Two by two pixels at three bytes each, row by row, for 12 bytes.
  return encodePng(2, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7});  // 2x2 RGB
}

std::string everyByte() {
  std::string s;
  // All 256 byte values plus CR LF, so any text translation would show.
  for (int i = 0; i < 256; ++i) s += char(i);
  return s + "\r\n";
}

// An archive of assorted members, verified and opened through the start-up check.
class ArchiveReader : public ::testing::Test {
 protected:
  void SetUp() override {
    ::testing::internal::CaptureStdout();
    // Order matters, since entries 2 and 3 are taken later as big.bin and plain.bin. dup is stored
    // twice, and reads give the first. back\slash keeps its backslash in the archive, but lookups
    // turn backslashes into slashes, so it is never found. Only plain.bin, with both flags false,
    // can be opened. big.bin, given no flags, is refused as encrypted, and the members whose
    // second flag is true are refused by reads as compressed.
    writeArchive(dir.str() + "stuff.dat",
                 {{"Shaders/a.vsh", bytesOf("void main() {}\r\n")},
                  {"Rec/every.txt", bytesOf(everyByte())},
                  {"big.bin", big},
                  {"plain.bin", bytesOf("as stored"), {false, false}},
                  {"empty", {}},
                  {"Data/pic.png", tinyPng()},
                  {"Data/bad.png", bytesOf("not an image")},
                  {"dup", bytesOf("first")},
                  {"dup", bytesOf("second")},
                  {"Case", bytesOf("upper")},
                  {"squeezed", bytesOf("zzz"), {true, true}},
                  {"back\\slash", bytesOf("hidden")},
                  {"packed.bin", bytesOf("zzz"), {false, true}}});
    initPackedFilesFrom(dir.path().string());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "oke\n");
  }

  TempDir dir;
  // Larger than two 4096-byte blocks, so cutting the archive 4096 bytes into this member leaves it
  // partial.
  const std::vector<std::uint8_t> big = noiseBytes(4096 * 2 + 100);
};

TEST_F(ArchiveReader, StartUpFillsTheCells) {
  EXPECT_EQ(getDemoDirectory(), dir.str());
  const auto files = getArchiveDirectory();
  // Both dup entries count.
  ASSERT_EQ(files.size(), 13u);
  EXPECT_EQ(files[0].f_offset, 88);
}

TEST_F(ArchiveReader, ReadsMembersExactly) {
  EXPECT_EQ(*readPackedFile("big.bin"), big);
  EXPECT_EQ(*readPackedFile("plain.bin"), bytesOf("as stored"));
  EXPECT_TRUE(readPackedFile("empty")->empty());
  EXPECT_EQ(readPackedString("Rec/every.txt"), everyByte());
  EXPECT_EQ(readPackedString("Shaders/a.vsh"), "void main() {}\r\n");
  EXPECT_EQ(readPackedString("empty"), "");
  EXPECT_EQ(readPackedString("dup"), "first");
  // Lookup is case-sensitive: "case" is not found later.
  EXPECT_EQ(readPackedString("Case"), "upper");
}

TEST_F(ArchiveReader, TwoReadsGiveSeparateEqualBuffers) {
  const MemberBuffer a = readPackedFile("big.bin");
  const MemberBuffer b = readPackedFile("big.bin");
  // Each read makes its own allocation.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(*a, *b);
}

TEST_F(ArchiveReader, ByteStringSharesTheBuffer) {
  const ByteString s = readPackedByteString("plain.bin");
  EXPECT_EQ(s.offset, 0u);
  EXPECT_EQ(s.length, 9u);
  EXPECT_EQ(std::vector<std::uint8_t>(s.bytes().begin(), s.bytes().end()), bytesOf("as stored"));
  // The view points into the shared buffer, not a copy.
  EXPECT_EQ(s.bytes().data(), s.buffer->data());
  EXPECT_TRUE(readPackedByteString("empty").bytes().empty());
}

TEST_F(ArchiveReader, BackslashesReadAsSlashes) {
  EXPECT_EQ(readPackedString("Shaders\\a.vsh"), "void main() {}\r\n");
}

TEST_F(ArchiveReader, DecodesImages) {
  const DecodedImage stored = loadPackedImageAsStored("Data/pic.png");
  EXPECT_EQ(stored.width, 2);
  EXPECT_EQ(stored.height, 2);
  EXPECT_EQ(stored.channels, 3);
  EXPECT_EQ(stored.pixels, (std::vector<std::uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7}));
  // Asking for four channels adds an alpha of 255; the last byte is the fourth pixel's alpha.
  const DecodedImage rgba = loadPackedImage("Data/pic.png", 4);
  EXPECT_EQ(rgba.channels, 4);
  ASSERT_EQ(rgba.pixels.size(), 16u);
  EXPECT_EQ(rgba.pixels[15], 255);
  // One channel gives one byte per pixel.
  EXPECT_EQ(loadPackedImage("Data/pic.png", 1).pixels.size(), 4u);
  EXPECT_THROW(loadPackedImage("Data/bad.png", 0), UnmatchedCaseError);
  // Five channels, like the undecodable image, throws UnmatchedCaseError.
  EXPECT_THROW(loadPackedImage("Data/pic.png", 5), UnmatchedCaseError);
}

TEST_F(ArchiveReader, OpensPlainMembersAtTheirData) {
  // The handle is positioned at the member's first byte.
  FileHandle h = openPackedFile("plain.bin");
  char text[10] = {};
  ASSERT_EQ(std::fread(text, 1, 9, h.get()), 9u);
  EXPECT_STREQ(text, "as stored");
}

// Each fatal path: one line on standard output and exit status 1.
TEST_F(ArchiveReader, FatalPathsPrintOneLineAndExitWithOne) {
  const struct {
    const char* what;
    std::function<void()> action;
    std::string line;
  } cases[] = {
      {"missing member", [] { readPackedFile("Shaders\\none.fsh"); },
       "^fatal error: file not found: Shaders/none.fsh\n$"},
      {"stored backslash", [] { readPackedFile("back\\slash"); },
       "^fatal error: file not found: back/slash\n$"},
      {"case differs", [] { readPackedFile("case"); }, "^fatal error: file not found: case\n$"},
      {"leading ./", [] { readPackedFile("./empty"); }, "^fatal error: file not found: ./empty\n$"},
      {"compressed", [] { readPackedFile("squeezed"); }, "^compression not supported yet\n$"},
      {"compressed only", [] { readPackedFile("packed.bin"); }, "^compression not supported yet\n$"},
      {"open scrambled", [] { openPackedFile("squeezed"); }, "^seeking at encrypted data\n$"},
      {"open scrambled too", [] { openPackedFile("big.bin"); }, "^seeking at encrypted data\n$"},
      {"open compressed", [] { openPackedFile("packed.bin"); }, "^seeking at compressed data\n$"},
  };
  for (const auto& c : cases) {
    // Death tests match standard error, so the line is moved there before the action runs.
    EXPECT_EXIT((stdoutToStderr(), c.action()), ExitedWithCode(1), c.line) << c.what;
  }
}

// Whatever happens to the archive after the start-up check, a read ends
// with the member's name, at once: never a wait on a FIFO, never a buffer
// with a missing tail (descrambled, that tail would be the key itself).
TEST_F(ArchiveReader, ArchiveChangedAfterStartUpNamesTheMember) {
  const fs::path path = dir.path() / "stuff.dat";
  const auto good = readBytes(path);
  // Copied before any case damages the archive.
  const File plain = getArchiveDirectory()[3];
  const File bigEntry = getArchiveDirectory()[2];
  const struct {
    const char* what;
    std::function<void()> change;
    std::string member;
  } cases[] = {
      {"removed", [] {}, "Shaders\\a.vsh"},
      {"a FIFO", [&] { ::mkfifo(path.c_str(), 0600); }, "plain.bin"},
      {"a folder", [&] { fs::create_directory(path); }, "plain.bin"},
      {"cut inside a plain member",
       [&] { writeBytes(path, {good.begin(), good.begin() + plain.f_offset + 2}); }, "plain.bin"},
      {"cut inside a scrambled member",
       [&] { writeBytes(path, {good.begin(), good.begin() + bigEntry.f_offset + 4096}); },
       "big.bin"},
      {"cut before a member", [&] { writeBytes(path, {good.begin(), good.begin() + 10}); },
       "big.bin"},
  };
  for (const auto& c : cases) {
    // In the "removed" case the change does nothing, so the archive is simply gone.
    fs::remove_all(path);  // each case puts its own thing in the archive's place
    c.change();
    std::string quoted;  // the name as written, in the line's pattern
    // Backslashes are doubled so the pattern matches them literally.
    for (char ch : c.member) quoted += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
    // The alarm ends a child stuck on the FIFO, so a wait fails the exit check instead of hanging.
    EXPECT_EXIT((::alarm(10), stdoutToStderr(), readPackedFile(c.member)), ExitedWithCode(1),
                "^fatal error: file not found: " + quoted + "\n$")
        << c.what;
  }
  fs::remove(path);
  // Opening names the archive's file name rather than a member.
  EXPECT_EXIT((stdoutToStderr(), openPackedFile("plain.bin")), ExitedWithCode(1),
              "^fatal error: file not found: stuff.dat\n$");
  ::mkfifo(path.c_str(), 0600);
  EXPECT_EXIT((::alarm(10), stdoutToStderr(), openPackedFile("plain.bin")), ExitedWithCode(1),
              "^fatal error: file not found: stuff.dat\n$");
}

struct ArchiveStartUp : ::testing::Test {
  TempDir dir;
};

TEST_F(ArchiveStartUp, FailuresPrintOneLineAndExitWithOne) {
  const std::string path = dir.str() + "stuff.dat";
  EXPECT_EXIT((stdoutToStderr(), initPackedFilesFrom(dir.path().string())), ExitedWithCode(1),
              "^fatal error: file not found: " + path + "\n$");

  auto image = encodeArchive({{"a", bytesOf("1")}, {"b", bytesOf("2")}, {"c", bytesOf("3")}});
  // Flipping one bit in the last byte, which lies in member c, makes the check name c.
  image.back() ^= 0x40;
  writeBytes(path, image);
  EXPECT_EXIT((stdoutToStderr(), initPackedFilesFrom(dir.str())), ExitedWithCode(1),
              "^data corrupted: c\n$");

  image.back() ^= 0x40;
  // Restored, then one byte short: c is named again.
  image.pop_back();
  writeBytes(path, image);
  EXPECT_EXIT((stdoutToStderr(), initPackedFilesFrom(dir.str())), ExitedWithCode(1),
              "^data corrupted: c\n$");

  // 2^31 bytes, mostly a hole. The check names the archive path rather than a member.
  std::filesystem::resize_file(path, std::uintmax_t(1) << 31);  // sparse: nothing is read
  EXPECT_EXIT((stdoutToStderr(), initPackedFilesFrom(dir.str())), ExitedWithCode(1),
              "^data corrupted: " + path + "\n$");

  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_EXIT((stdoutToStderr(), initPackedFilesFrom(dir.str())), ExitedWithCode(1),
              "^fatal error: file not found: " + path + "\n$");

  // A FIFO in its place fails at once instead of waiting for a writer.
  std::filesystem::remove(path);
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EXIT((::alarm(10), stdoutToStderr(), initPackedFilesFrom(dir.str())), ExitedWithCode(1),
              "^fatal error: file not found: " + path + "\n$");
}

TEST_F(ArchiveStartUp, EmptyArchiveHoldsNoMembers) {
  writeBytes(dir.path() / "stuff.dat", {});
  ::testing::internal::CaptureStdout();
  // A zero-length archive passes the check.
  initPackedFilesFrom(dir.str());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "oke\n");
  EXPECT_TRUE(getArchiveDirectory().empty());
}

TEST(ArchivePath, JoinsWithOneSlash) {
  EXPECT_EQ(archivePathIn("/a/b/"), "/a/b/stuff.dat");
  EXPECT_EQ(archivePathIn("/a/b"), "/a/b/stuff.dat");
  // An empty folder gives a bare relative name.
  EXPECT_EQ(archivePathIn(""), "stuff.dat");
}

// Not a message error, which the show's start-up handler would catch; the
// decoder's own message is not shown.
TEST_F(ArchiveReader, AnImageThatDoesNotDecodeIsAnUnmatchedCase) {
  try {
    loadPackedImage("Data/bad.png", 0);
    ADD_FAILURE() << "no failure";
  } catch (const UnmatchedCaseError& e) {
    // The message is fixed text from the reading code, not the decoder's own.
    EXPECT_STREQ(e.what(), "fromRight: no result (Files/Packed, line 283)");
  }
}

}  // namespace
}  // namespace quill::files
