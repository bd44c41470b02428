/*
 * Tests for the archive writer. encodeArchive turns name and byte pairs into an image of 88-byte
 * headers, each followed by its scrambled data, and writeArchive saves such an image only once it
 * is complete. packFiles reads its arguments as paths from the current directory, logs each member
 * on standard output and reports skipped arguments on standard error. readMemberBytes reads one
 * input under a size limit, and listFileDigests prints the same digest lines the packer logs. The
 * ArchivePacker fixture changes the process's current directory, so each of its tests depends on
 * SetUp and TearDown running around it.
 */
#include "files/writer.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <thread>

#include "files/keys.hpp"
#include "files/scan.hpp"
#include "files/scramble.hpp"
#include "util/file_handle.hpp"
#include "../common/files.hpp"

namespace quill::files {
namespace {

using namespace quill::test;
namespace fs = std::filesystem;

TEST(EncodeArchive, LaysOutScrambledRecords) {
  const auto data = noiseBytes(5000);
  const auto image = encodeArchive({{"m", data}});
  // One 88-byte header, then the 5000 data bytes with nothing between them.
  ASSERT_EQ(image.size(), 88u + 5000u);
  const File f = *readRecordHeader(image.data());
  EXPECT_EQ(f.f_name, "m");
  EXPECT_EQ(f.f_format, (Format{true, false}));
  EXPECT_EQ(f.f_len, 5000);
  auto copy = data;
  EXPECT_EQ(f.f_hash, keyedDigest(copy.data(), 5000));
  // Key bytes 0..4095, then 0..903 again.
  for (std::size_t i : {0, 4095, 4096, 4999}) {
    EXPECT_EQ(image[88 + i], data[i] ^ archiveKey()[i % 4096]) << i;
  }
}

TEST(EncodeArchive, EmptyMemberIsABareHeader) {
  const auto image = encodeArchive({{"e", {}}});
  ASSERT_EQ(image.size(), 88u);
  // The header's last two 32-bit words are read raw here, without going through readRecordHeader.
  EXPECT_EQ(readU32(image.data() + 80), 1u);
  EXPECT_EQ(readU32(image.data() + 84), 0u);
  // The same digest text appears as the "empty" line in the packer and lister logs below.
  EXPECT_EQ(md5Text(readRecordHeader(image.data())->f_hash), "d98c1dd4:04b2008f:980980e9:7e42f8ec");
}

TEST(WriteArchive, ReplacesTheArchiveOnlyWhenComplete) {
  TempDir dir;
  const fs::path path = dir.path() / "stuff.dat";
  writeArchive(path.string(), {{"a", bytesOf("one")}});
  const auto good = readBytes(path);

  // The 61-byte name is one over the limit and comes after a valid member, so the failure happens
  // partway through; the old file must survive and no scratch file may remain.
  EXPECT_THROW(writeArchive(path.string(), {{"b", bytesOf("x")}, {std::string(61, 'n'), {}}}),
               MessageError);
  EXPECT_EQ(readBytes(path), good);
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>{"stuff.dat"});  // no temp left

  // A name of exactly 60 bytes is accepted.
  writeArchive(path.string(), {{"b", bytesOf("two")}, {std::string(60, 'n'), {}}});
  auto image = readBytes(path);
  // On success scanRecords returns the parsed headers in the vector alternative of the variant.
  const ScanResult r = scanRecords(image, path.string());
  ASSERT_TRUE(std::holds_alternative<std::vector<File>>(r));
  EXPECT_EQ(std::get<std::vector<File>>(r).size(), 2u);
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>{"stuff.dat"});
}

TEST(WriteArchive, UnwritableFolderRaisesIoError) {
  TempDir dir;
  // The parent folder "no" does not exist, so the file cannot be created, even with no members to
  // write.
  EXPECT_THROW(writeArchive((dir.path() / "no" / "stuff.dat").string(), {}), IoError);
}

class ArchivePacker : public ::testing::Test {
 protected:
  void SetUp() override {
    writeBytes(dir.path() / "assets" / "Shaders" / "a.vsh", bytesOf("vertex"));
    writeBytes(dir.path() / "assets" / "empty", {});
    writeBytes(dir.path() / "assets" / "big", noiseBytes(5000));
    fs::create_directories(dir.path() / "assets" / "folder");
    // The packer takes relative paths from the current directory, so the fixture moves into
    // assets; `old` was captured at construction, before this, and TearDown restores it.
    fs::current_path(dir.path() / "assets");
  }
  void TearDown() override { fs::current_path(old); }

  // The log; the lines on standard error go to `errors`.
  std::string pack(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Both captures must be ended even when packFiles throws, or the next capture would fail;
    // stderr is still kept in `errors` for the test to inspect.
    try {
      packFiles(archive, args);
    } catch (...) {
      ::testing::internal::GetCapturedStdout();
      errors = ::testing::internal::GetCapturedStderr();
      throw;
    }
    errors = ::testing::internal::GetCapturedStderr();
    return ::testing::internal::GetCapturedStdout();
  }

  fs::path old = fs::current_path();
  TempDir dir;
  std::string archive = (dir.path() / "stuff.dat").string();
  std::string errors;
};

TEST_F(ArchivePacker, LogsEachMemberAndSkipsWhatIsNoFile) {
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  ::alarm(10);  // a FIFO that blocked the packer would hang the test
  // Duplicates and empty files are packed; only missing paths and non-regular files are skipped.
  const std::string log =
      pack({"Shaders/a.vsh", "missing", "folder", "fifo", "empty", "/dev/null", "Shaders/a.vsh"});
  ::alarm(0);
  EXPECT_EQ(errors,
            "packarchive: skipped missing: No such file or directory\n"
            "packarchive: skipped folder: not a regular file\n"
            "packarchive: skipped fifo: not a regular file\n"
            "packarchive: skipped /dev/null: not a regular file\n");
  auto vertex = bytesOf("vertex");
  const std::string digest = md5Text(keyedDigest(vertex.data(), 6));
  EXPECT_EQ(log, "output = " + archive + "\n" +
                     "processing Shaders/a.vsh\nsize = 6\nreaded\nShaders/a.vsh -> " + digest + "\n" +
                     "processing empty\nsize = 0\nreaded\n"
                     "empty -> d98c1dd4:04b2008f:980980e9:7e42f8ec\n"
                     "processing Shaders/a.vsh\nsize = 6\nreaded\nShaders/a.vsh -> " + digest + "\n" +
                     "ok.\n");
  auto image = readBytes(archive);
  // Three headers plus 6 + 0 + 6 data bytes.
  EXPECT_EQ(image.size(), 3 * 88u + 12u);
  const ScanResult r = scanRecords(image, archive);
  ASSERT_TRUE(std::holds_alternative<std::vector<File>>(r));
  const auto& files = std::get<std::vector<File>>(r);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].f_name, "Shaders/a.vsh");
  EXPECT_EQ(files[1].f_name, "empty");
  EXPECT_EQ(files[2].f_name, "Shaders/a.vsh");
}

TEST_F(ArchivePacker, NoArgumentsGiveAnEmptyArchive) {
  // With no members, the archive is still written, as a zero-byte file.
  EXPECT_EQ(pack({}), "output = " + archive + "\nok.\n");
  EXPECT_TRUE(fs::exists(archive));
  EXPECT_EQ(fs::file_size(archive), 0u);
}

TEST_F(ArchivePacker, NamesAreStoredAsWritten) {
  // "./big" keeps its prefix in the stored name.
  pack({"./big", "Shaders\\a.vsh"});
  auto image = readBytes(archive);
  const auto files = std::get<std::vector<File>>(scanRecords(image, archive));
  ASSERT_EQ(files.size(), 1u);  // the backslash path names no file here
  EXPECT_EQ(files[0].f_name, "./big");
}

TEST_F(ArchivePacker, ANewRunReplacesTheArchive) {
  pack({"big", "empty"});
  pack({"empty"});
  // Only the single header of the empty member remains.
  EXPECT_EQ(fs::file_size(archive), 88u);
}

TEST_F(ArchivePacker, ATooLongNameKeepsTheOldArchive) {
  pack({"big"});
  const auto good = readBytes(archive);
  // 57 + 4 = 61 bytes, one over the 60-byte limit.
  const std::string longName = std::string(57, 'l') + ".txt";
  writeBytes(longName, bytesOf("x"));
  EXPECT_THROW(pack({"empty", longName}), MessageError);
  EXPECT_EQ(readBytes(archive), good);
  // Only the assets folder and the old archive remain, so no scratch file is left in the archive's
  // folder.
  EXPECT_EQ(entriesIn(dir.path()), (std::vector<std::string>{"assets", "stuff.dat"}));
}

TEST_F(ArchivePacker, FilesOf2GiBAreRefused) {
  pack({"big"});
  const auto good = readBytes(archive);
  { std::ofstream("huge"); }
  // 2^31 bytes, just past what is allowed, and sparse so the test uses no real disk space.
  fs::resize_file("huge", std::uintmax_t(1) << 31);  // sparse
  EXPECT_THROW(pack({"huge"}), MessageError);
  EXPECT_EQ(readBytes(archive), good);
}

// What readMemberBytes gives and prints; no bytes when it refuses.
struct MemberRead {
  std::optional<std::vector<std::uint8_t>> bytes;
  std::string log;
};

// A refusal must carry exactly this message and leaves `bytes` empty; any other exception ends the
// capture and propagates.
MemberRead readMember(std::FILE* in, std::uint64_t room) {
  MemberRead r;
  ::testing::internal::CaptureStdout();
  try {
    r.bytes = readMemberBytes(in, "input", room);
  } catch (const MessageError& e) {
    EXPECT_STREQ(e.what(), "archive too large at input");
  } catch (...) {
    ::testing::internal::GetCapturedStdout();
    throw;
  }
  r.log = ::testing::internal::GetCapturedStdout();
  return r;
}

// An input that reports no size, as a file under /proc does, is read to its
// end in growing steps, never further than one byte past the room left; one
// that reports its size is refused before any read when that is over the room.
TEST(ReadMemberBytes, ReadsWhatTheInputHoldsUpToTheRoom) {
  const struct {
    std::size_t holds;
    std::uint64_t room;
  } cases[] = {
      {0, 0}, {1, 0}, {1, 1}, {65536, 65536}, {65537, 65536}, {65537, 65537}, {300000, 300000}, {300000, 299999},
  };
  for (const bool reportsSize : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(c.holds) + " bytes, room " + std::to_string(c.room) +
                   (reportsSize ? ", size reported" : ""));
      const auto data = noiseBytes(c.holds, std::uint32_t(c.holds));
      FileHandle in;
      std::thread writer;
      if (reportsSize) {
        in.reset(std::tmpfile());
        if (!data.empty()) std::fwrite(data.data(), 1, data.size(), in.get());
        std::rewind(in.get());
      } else {
        int ends[2];
        // fstat on a socket reports size 0, so the reader cannot know the length ahead and must
        // read until the end.
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);  // fstat reports size 0
        in.reset(::fdopen(ends[0], "rb"));
        // A thread feeds the socket so that inputs larger than its buffer do not block;
        // MSG_NOSIGNAL turns a closed reader into a failed send instead of SIGPIPE.
        writer = std::thread([&data, end = ends[1]] {
          for (std::size_t sent = 0; sent < data.size();) {
            const ssize_t n = ::send(end, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += std::size_t(n);
          }
          ::close(end);
        });
      }
      const MemberRead r = readMember(in.get(), c.room);
      EXPECT_EQ(r.bytes.has_value(), c.holds <= c.room);
      if (r.bytes) {
        EXPECT_TRUE(*r.bytes == data);
        EXPECT_EQ(r.log, "size = " + std::to_string(c.holds) + "\n");
      } else {
        EXPECT_EQ(r.log, "");
        // With a reported size, a refusal must come from the size alone, so the position stays at
        // 0.
        EXPECT_TRUE(!reportsSize || std::ftell(in.get()) == 0) << "read before it was refused";
      }
      // Closing the reading end makes the writer's next send fail, which ends its loop so the join
      // returns.
      in.reset();  // a writer still sending then stops
      if (writer.joinable()) writer.join();
    }
  }

  ::alarm(20);  // an input that never ends is refused, not read for good
  FileHandle zeros(std::fopen("/dev/zero", "rb"));
  // /dev/zero never ends, so the room of 1 MiB must stop the read and lead to a refusal.
  EXPECT_FALSE(readMember(zeros.get(), 1 << 20).bytes);
  ::alarm(0);
}

TEST_F(ArchivePacker, ListerPrintsTheSameDigests) {
  const std::string log = pack({"big"});
  ::testing::internal::CaptureStdout();
  listFileDigests({"big", "empty"});
  const std::string listed = ::testing::internal::GetCapturedStdout();
  // The packer's line for "big" is the reference the lister must reproduce exactly.
  const std::string line = log.substr(log.find("big -> "));
  EXPECT_EQ(listed, line.substr(0, line.find('\n') + 1) +
                        "empty -> d98c1dd4:04b2008f:980980e9:7e42f8ec\nok.\n");

  ::testing::internal::CaptureStdout();
  // The lister stops at "missing"; the line for "big" stays printed, and neither "empty" nor "ok."
  // follows.
  EXPECT_THROW(listFileDigests({"big", "missing", "empty"}), IoError);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), line.substr(0, line.find('\n') + 1));
}

}  // namespace
}  // namespace quill::files
