/*
 * Tests the mesh file reader and writer, and the meshcheck tool built on them. A file is an int32
 * part count, then for each part an int32 texture flag, an int32 vertex count, 3 × count position
 * floats, 3 × count normal floats and, when the flag is 1, 2 × count texture floats. Each test
 * works in its own folder, where loadMeshFile takes names under Data/. The tests cover well-formed
 * layouts, the exact failure text for damaged files, bit-exact round trips, the shared empty
 * buffer, heap use, reading through a pipe, and the tool's exit status and output.
 */
#include "state/geometry/mesh_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <random>
#include <thread>

#include "../common/failure.hpp"
#include "../common/heap_use.hpp"
#include "../common/process.hpp"
#include "../common/waiting_writer.hpp"
#include "geometry_support.hpp"

namespace quill::state {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::RunResult;
using test::TempDir;
using test::writeBytes;
using test::failureOf;
using test::floatsOf;
using test::numberedPart;
using V = std::vector<float>;

// A mesh file built field by field.
struct MeshBytes {
  std::vector<std::uint8_t> bytes;

  // Stores the four bytes in host order, as raw copies.
  MeshBytes& i32(std::int32_t v) { return raw(&v, 4); }
  // count floats first, first + 1, ...
  MeshBytes& floats(int count, float first) {
    for (int i = 0; i < count; ++i) {
      const float f = first + float(i);
      raw(&f, 4);
    }
    return *this;
  }
  MeshBytes& f(std::initializer_list<float> values) {
    for (const float v : values) raw(&v, 4);
    return *this;
  }
  MeshBytes& raw(const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    bytes.insert(bytes.end(), b, b + n);
    return *this;
  }
  // Drops the last n bytes to imitate a truncated file. n must not exceed the current size.
  MeshBytes& cut(std::size_t n) {
    bytes.resize(bytes.size() - n);
    return *this;
  }
};

// A part as expected from a file: flag, count and the three float runs.
struct ExpectedPart {
  int count;
  V positions, normals;
  std::optional<V> texture;
};

// The same run of values that floats(count, first) writes.
V sequence(int count, float first) {
  V v;
  for (int i = 0; i < count; ++i) v.push_back(first + float(i));
  return v;
}

// Each test works in a folder of its own with a "Data" folder in it.
class MeshFiles : public ::testing::Test {
 protected:
  // Changes the working directory so that loadMeshFile's Data/ names resolve inside this test's
  // folder.
  void SetUp() override {
    before_ = fs::current_path();
    fs::create_directories(dir_.path() / "Data");
    fs::current_path(dir_.path());
  }
  // Restores the directory for the tests that follow.
  void TearDown() override { fs::current_path(before_); }

  void put(const std::string& name, const MeshBytes& m) { writeBytes(dir_.path() / "Data" / name, m.bytes); }

  // An ASSERT here leaves only this helper, not the test.
  void writeParts(const std::string& name, std::span<const VertexArrays> parts) {
    std::FILE* f = std::fopen(("Data/" + name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    writeVertexArrays(f, parts);
    ASSERT_EQ(std::fclose(f), 0);
  }

  TempDir dir_;
  fs::path before_;
};

TEST_F(MeshFiles, LayoutsOfWellFormedFiles) {
  const struct {
    std::string name;
    MeshBytes file;
    std::vector<ExpectedPart> parts;
  } cases[] = {
      {"part count 0", MeshBytes().i32(0), {}},
      {"negative part count", MeshBytes().i32(-3).i32(0), {}},
      {"three vertices, no texture", MeshBytes().i32(1).i32(0).i32(3).floats(9, 1).floats(9, 101),
       {{3, sequence(9, 1), sequence(9, 101), std::nullopt}}},
      {"three vertices, textured", MeshBytes().i32(1).i32(1).i32(3).floats(9, 1).floats(9, 101).floats(6, 201),
       {{3, sequence(9, 1), sequence(9, 101), sequence(6, 201)}}},
      {"no vertex", MeshBytes().i32(1).i32(1).i32(0), {{0, {}, {}, V{}}}},
      {"two parts in file order, bytes after them unread",
       MeshBytes().i32(2).i32(0).i32(1).floats(3, 1).floats(3, 4).i32(1).i32(1).floats(3, 7).floats(3, 10).floats(2, 13).i32(-1),
       {{1, sequence(3, 1), sequence(3, 4), std::nullopt}, {1, sequence(3, 7), sequence(3, 10), sequence(2, 13)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    put("m", c.file);
    const auto parts = loadMeshFile("m");
    ASSERT_EQ(parts.size(), c.parts.size());
    for (std::size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].vertexCount, c.parts[i].count);
      EXPECT_EQ(floatsOf(parts[i].vertexPositions), c.parts[i].positions);
      EXPECT_EQ(floatsOf(parts[i].vertexNormals), c.parts[i].normals);
      ASSERT_EQ(parts[i].vertexTexCoords.has_value(), c.parts[i].texture.has_value());
      if (c.parts[i].texture) {
        EXPECT_EQ(floatsOf(*parts[i].vertexTexCoords), *c.parts[i].texture);
      }
    }
  }
}

// Which exception type a damaged file is expected to raise.
enum class Kind { Io, Unmatched };

struct DamagedCase {
  std::string name;
  MeshBytes file;
  Kind kind;
  std::string message;  // a part of the failure text
};

const std::int32_t maxCount = std::numeric_limits<std::int32_t>::max();

std::vector<DamagedCase> damagedFiles() {
  return {
      {"empty file", MeshBytes(), Kind::Io, "the file ends before the part count"},
      {"two bytes", MeshBytes().i32(7).cut(2), Kind::Io, "the file ends before the part count"},
      {"more parts announced than present", MeshBytes().i32(2).i32(0).i32(1).floats(6, 0), Kind::Io,
       "the file ends before part 2's texture flag"},
      {"header cut", MeshBytes().i32(1).i32(0).i32(1).cut(1), Kind::Io, "the file ends before part 1's vertex count"},
      {"positions cut", MeshBytes().i32(1).i32(0).i32(3).floats(10, 0), Kind::Io,
       "part 1 announces 3 vertices (72 bytes) but the file ends 40 bytes later"},
      {"texture coordinates cut", MeshBytes().i32(1).i32(1).i32(2).floats(12, 0).floats(3, 0), Kind::Io,
       "part 1 announces 2 vertices (64 bytes) but the file ends 60 bytes later"},
      {"negative vertex count", MeshBytes().i32(1).i32(0).i32(-1).floats(6, 0), Kind::Io,
       "part 1 announces a negative vertex count (-1)"},
      {"20 bytes announcing 2^31 - 1 vertices", MeshBytes().i32(1).i32(0).i32(maxCount).floats(2, 0), Kind::Io,
       "part 1 announces 2147483647 vertices (51539607528 bytes) but the file ends 8 bytes later"},
      {"damage after a good part", MeshBytes().i32(2).i32(0).i32(1).floats(6, 0).i32(0).i32(5), Kind::Io,
       "part 2 announces 5 vertices"},
      {"texture flag 2", MeshBytes().i32(1).i32(2).i32(1).floats(6, 0), Kind::Unmatched,
       "Non-exhaustive patterns in case: flag 2 in part 1"},
      {"texture flag -1 in the second part", MeshBytes().i32(2).i32(1).i32(0).i32(-1).i32(0), Kind::Unmatched,
       "flag -1 in part 2"},
  };
}

TEST_F(MeshFiles, DamagedFilesFailWithoutData) {
  for (const DamagedCase& c : damagedFiles()) {
    SCOPED_TRACE(c.name);
    put("bad", c.file);
    try {
      loadMeshFile("bad");
      ADD_FAILURE() << "loaded";
    } catch (const IoError& e) {
      EXPECT_EQ(c.kind, Kind::Io);
      // IoError text starts with the path and then gives the cause, while UnmatchedCaseError text
      // starts with Mesh: and ends with the path.
      EXPECT_THAT(e.what(), ::testing::StartsWith("Data/bad: "));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    } catch (const UnmatchedCaseError& e) {
      EXPECT_EQ(c.kind, Kind::Unmatched);
      EXPECT_THAT(e.what(), ::testing::StartsWith("Mesh:"));
      EXPECT_THAT(e.what(), ::testing::EndsWith(" of Data/bad"));
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
    }
  }
}

TEST_F(MeshFiles, FilesThatCannotBeOpenedOrReadNameThePath) {
  // The reason comes from the system's error text for the failed open.
  EXPECT_EQ(failureOf<IoError>([] { loadMeshFile("missing"); }),
            "Data/missing: No such file or directory");
  fs::create_directories("Data/sub");
  // A directory is refused as not a regular file.
  EXPECT_EQ(failureOf<IoError>([] { loadMeshFile("sub"); }), "Data/sub: not a regular file");
  put("sub/inner", MeshBytes().i32(0));
  // A name may hold folders below Data.
  EXPECT_TRUE(loadMeshFile("sub/inner").empty());  // a name may hold folders
}

TEST_F(MeshFiles, WrittenPartsLoadBackBitForBit) {
  // A fixed seed keeps the random parts the same on every run.
  std::mt19937 random(14);
  std::vector<VertexArrays> parts;
  std::size_t expectedSize = 4;
  for (const int count : {0, 1, 5, 1000, 3}) {
    // Count 5 is always textured, so the five parts include at least one textured part.
    const bool textured = random() % 2 == 0 || count == 5;
    std::vector<float> f[3];
    for (int k = 0; k < 3; ++k) {
      f[k].resize(std::size_t(count) * (k == 2 ? 2 : 3));
      for (float& x : f[k]) {
        // Random bit patterns include NaNs and −0, so the parts are compared with memcmp rather
        // than ==.
        const std::uint32_t bits = std::uint32_t(random());  // NaN payloads and -0 included
        std::memcpy(&x, &bits, 4);
      }
    }
    parts.push_back({newFloatArray(f[0]), newFloatArray(f[1]),
                     textured ? std::optional(newFloatArray(f[2])) : std::nullopt, count});
    // Each part takes 8 header bytes plus 24 bytes per vertex, or 32 when textured, after the
    // 4-byte part count.
    expectedSize += 8 + std::size_t(count) * (textured ? 32 : 24);
  }
  writeParts("round", parts);
  EXPECT_EQ(fs::file_size("Data/round"), expectedSize);

  const auto back = loadMeshFile("round");
  ASSERT_EQ(back.size(), parts.size());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const VertexArrays &a = parts[i], &b = back[i];
    EXPECT_EQ(b.vertexCount, a.vertexCount);
    ASSERT_EQ(b.vertexTexCoords.has_value(), a.vertexTexCoords.has_value());
    auto sameBits = [](const FloatBuffer& x, const FloatBuffer& y) {
      return x.size() == y.size() && std::memcmp(x.data(), y.data(), 4 * x.size()) == 0;
    };
    EXPECT_TRUE(sameBits(a.vertexPositions, b.vertexPositions));
    EXPECT_TRUE(sameBits(a.vertexNormals, b.vertexNormals));
    if (a.vertexTexCoords) {
      EXPECT_TRUE(sameBits(*a.vertexTexCoords, *b.vertexTexCoords));
    }
  }
}

// An empty buffer costs nothing of its own: all of them are one block, which
// no release frees, so releasing one record leaves every other as it was.
TEST_F(MeshFiles, EmptyPartsShareOneEmptyBuffer) {
  // Three parts: flag 0 count 0, flag 1 count 0, then flag 0 count 0.
  put("empty", MeshBytes().i32(3).i32(0).i32(0).i32(1).i32(0).i32(0).i32(0));
  const auto parts = loadMeshFile("empty");
  ASSERT_EQ(parts.size(), 3u);
  // newFloatArray of nothing returns the shared empty block, which must not be null.
  const float* shared = newFloatArray({}).data();
  ASSERT_NE(shared, nullptr);
  for (const VertexArrays& p : parts) {
    EXPECT_EQ(p.vertexPositions.data(), shared);
    EXPECT_EQ(p.vertexNormals.data(), shared);
  }
  EXPECT_EQ(parts[1].vertexTexCoords->data(), shared);
  EXPECT_EQ(FloatBuffer::allocate(0).data(), shared);

  freeVertexArrays(parts[0]);
  freeVertexArrays(parts[1]);
  // The first two records are released, yet the third still points at the shared block, is not
  // released, and can still be written.
  EXPECT_EQ(parts[0].vertexPositions.size(), 0u);
  EXPECT_EQ(parts[2].vertexNormals.data(), shared);
  EXPECT_FALSE(parts[2].vertexPositions.released());
  const VertexArrays parts2[] = {parts[2]};
  writeParts("again", parts2);
  EXPECT_EQ(loadMeshFile("again").size(), 1u);
}

// Many small parts: the records and their buffers cost little beyond the
// bytes of the file (counted by the allocator once the load is done).
TEST_F(MeshFiles, SmallPartsLoadWithinEightTimesTheFileSize) {
  // heapInUse gives no value when the allocator cannot report.
  if (!test::heapInUse()) GTEST_SKIP() << "the allocator does not report its blocks";
  const struct {
    const char* name;
    int flag, count;
  } shapes[] = {{"no vertex", 0, 0}, {"no vertex, textured", 1, 0}, {"one vertex", 0, 1},
                {"one textured vertex", 1, 1}, {"two textured vertices", 1, 2}};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.name);
    // 17000 is past 16384, so a list that doubles as it grows would hold a lot of unused room.
    const int parts = 17000;  // past a power of two, as a growing list would be
    MeshBytes file;
    file.i32(parts);
    for (int k = 0; k < parts; ++k) {
      // Each vertex takes 8 floats when textured and 6 otherwise.
      file.i32(shape.flag).i32(shape.count).floats(shape.count * (shape.flag ? 8 : 6), 1);
    }
    put("small", file);
    const std::size_t before = *test::heapInUse();
    const auto loaded = loadMeshFile("small");
    // Counted after the load, so this is the memory the loaded parts still hold.
    const std::size_t held = *test::heapInUse() - before;
    ASSERT_EQ(loaded.size(), std::size_t(parts));
    EXPECT_LE(held, 8 * file.bytes.size());
  }
}

TEST_F(MeshFiles, WriterLayout) {
  // An empty span writes nothing but the part count 0.
  writeParts("none", {});
  EXPECT_EQ(readBytes("Data/none"), MeshBytes().i32(0).bytes);

  // numberedPart makes each normal the negative of its position, so vertex 0's normal x is −0.0.
  // The byte comparison needs that sign kept.
  const VertexArrays parts[] = {numberedPart(1, false), numberedPart(2, true, 5)};
  writeParts("two", parts);
  EXPECT_EQ(readBytes("Data/two"),
            MeshBytes()
                .i32(2)
                .i32(0).i32(1).f({0, 100, 200}).f({-0.0f, -100, -200})
                .i32(1).i32(2).f({5, 105, 205, 6, 106, 206}).f({-5, -105, -205, -6, -106, -206})
                .f({5, -5, 6, -6})
                .bytes);
}

// Parts that cannot be written as they claim are refused before the first byte.
TEST_F(MeshFiles, WriterRefusesInconsistentPartsBeforeWriting) {
  // Three parts that fail their own claims: a negative count, released buffers, and a texture
  // array of 1 float where 2 vertices need 4.
  VertexArrays negative = numberedPart(1, false);
  negative.vertexCount = -1;
  VertexArrays released = numberedPart(2, true);
  freeVertexArrays(released);
  VertexArrays shortTexture = numberedPart(2, true);
  shortTexture.vertexTexCoords = newFloatArray(V{1});
  for (const VertexArrays& bad : {negative, released, shortTexture}) {
    // A valid part comes first, so even its bytes and the part count must be held back once a
    // later part is refused.
    const VertexArrays parts[] = {numberedPart(3, false), bad};
    std::FILE* f = std::fopen("Data/refused", "wb");
    EXPECT_THROW(writeVertexArrays(f, parts), MessageError);
    std::fclose(f);
    EXPECT_EQ(fs::file_size("Data/refused"), 0u);
  }
}

// A handle that cannot seek is read to its end first, with the same checks.
TEST_F(MeshFiles, PipesReadLikeFiles) {
  // Feeds bytes through a pipe from a second thread. A pipe holds only a limited amount, so
  // writing all of it before reading could block.
  auto viaPipe = [](const std::vector<std::uint8_t>& bytes) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    std::thread writer([&] {
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = ::write(fds[1], bytes.data() + done, bytes.size() - done);
        // Gives up on a write error so that the thread can end.
        if (n <= 0) break;
        done += std::size_t(n);
      }
      ::close(fds[1]);
    });
    // The read end as a FILE, which cannot seek.
    std::FILE* f = ::fdopen(fds[0], "rb");
    std::vector<VertexArrays> parts;
    std::optional<std::string> failure;
    try {
      parts = readMeshParts(f, "pipe");
    } catch (const IoError& e) {
      failure = e.what();
    }
    std::fclose(f);
    writer.join();
    return std::pair(parts, failure);
  };
  // 20000 textured vertices make 160000 floats, or 640000 bytes. The texture floats follow 60000
  // position and 60000 normal floats, so they run from 120000.
  const MeshBytes big = MeshBytes().i32(1).i32(1).i32(20000).floats(160000, 0);
  const auto [parts, failure] = viaPipe(big.bytes);
  ASSERT_FALSE(failure) << *failure;
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].vertexCount, 20000);
  EXPECT_EQ(floatsOf(*parts[0].vertexTexCoords), sequence(40000, 120000));

  // One byte short, so 639999 of the 640000 announced bytes arrive.
  const auto [none, cut] = viaPipe(MeshBytes(big).cut(1).bytes);
  EXPECT_EQ(cut, "pipe: part 1 announces 20000 vertices (640000 bytes) but the file ends 639999 bytes later");
  EXPECT_EQ(viaPipe({}).second, "pipe: the file ends before the part count");
}

// meshcheck as a process, run in the test's folder.
class MeshCheck : public MeshFiles {
 protected:
  // Runs the tool through the shell in the test's folder, with its path in single quotes. The
  // prefix adds a timeout, a memory limit or environment settings.
  RunResult check(const std::string& args, const std::string& prefix = "") {
    return test::run(prefix + "'" + std::string(QUILL_MESHCHECK_EXE) + "' " + args, dir_.path());
  }
};

TEST_F(MeshCheck, PrintsThePartsOfAFile) {
  const VertexArrays parts[] = {numberedPart(3, false), numberedPart(0, true), numberedPart(6, true)};
  writeParts("model.mesh", parts);
  const RunResult r = check("model.mesh");
  EXPECT_EQ(r.status, 0);
  // One line for the part count, then one line per part with its index from 0, its flag and its
  // count.
  EXPECT_EQ(r.out, "parts 3\npart 0 flag 0 count 3\npart 1 flag 1 count 0\npart 2 flag 1 count 6\n");
  EXPECT_EQ(r.err, "");
  put("empty", MeshBytes().i32(0));
  EXPECT_EQ(check("empty").out, "parts 0\n");
}

TEST_F(MeshCheck, EachFailureIsOneLineOnStandardErrorAndStatus1) {
  std::vector<std::pair<std::string, std::string>> cases;  // arguments, part of the line
  for (const DamagedCase& c : damagedFiles()) {
    // Each damaged file is named by its index in the list.
    put(std::to_string(cases.size()), c.file);
    cases.emplace_back(std::to_string(cases.size()), c.message);
  }
  cases.emplace_back("missing", "Data/missing: No such file or directory");
  // The shell passes a name that holds a newline. The message escapes it, so it stays on one line.
  cases.emplace_back("'two\nlines'", "Data/two\\nlines: No such file or directory");  // the name escaped
  // No argument, and then two arguments, must each give the usage line.
  cases.emplace_back("", "usage: meshcheck NAME");
  cases.emplace_back("a b", "usage: meshcheck NAME");
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(args);
    const RunResult r = check(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_THAT(r.err, ::testing::HasSubstr(message));
    // The failure must be exactly one line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// Only a regular file is read: a FIFO with no writer would block the open for
// good, and a device would be read whole before any length check. The timeout
// turns such a wait into a failed test instead of a hung one. Neither is even
// opened: a writer waiting in its open of the FIFO is never released.
TEST_F(MeshCheck, AFifoOrADeviceIsRefusedAtOnce) {
  // A FIFO, a link to a device, and a link to the FIFO: the type that counts is that of the link's
  // target.
  ASSERT_EQ(::mkfifo((dir_.path() / "Data" / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir_.path() / "Data" / "zero");
  fs::create_symlink("fifo", dir_.path() / "Data" / "link");
  // The writer blocks in its open of the FIFO. Any open for reading would release it.
  const test::WaitingWriter writer(dir_.path() / "Data" / "fifo");
  ASSERT_TRUE(writer.waiting());
  for (const std::string name : {"fifo", "zero", "link"}) {
    SCOPED_TRACE(name);
    // timeout ends the tool after 20 seconds if it ever waits.
    const RunResult r = check(name, "timeout 20 ");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "meshcheck: Data/" + name + ": not a regular file\n");
    EXPECT_TRUE(writer.waiting()) << "the writer was released";
  }
}

// The count is refused before anything is allocated: under a small memory
// limit the failure is the short file, not a failed allocation.
TEST_F(MeshCheck, AHugeCountInATinyFileFailsWithoutAllocating) {
  // 12 header bytes plus 2 floats give 20 bytes.
  put("huge", MeshBytes().i32(1).i32(1).i32(maxCount).floats(2, 0));
  ASSERT_EQ(fs::file_size("Data/huge"), 20u);
#if defined(__SANITIZE_ADDRESS__)
  // Under AddressSanitizer, the size of one allocation is capped through its options rather than
  // by a limit on virtual memory.
  const std::string limit = "ASAN_OPTIONS=\"${ASAN_OPTIONS:-}:max_allocation_size_mb=64\" ";
#else
  // Limits virtual memory to 1000000 KiB, about 1 GB.
  const std::string limit = "ulimit -v 1000000 && ";
#endif
  const RunResult r = check("huge", limit);
  EXPECT_EQ(r.status, 1);
  // The flag is 1, so each vertex takes 32 bytes: 2147483647 × 32 = 68719476704.
  EXPECT_EQ(r.err, "meshcheck: Data/huge: part 1 announces 2147483647 vertices (68719476704 bytes) "
                   "but the file ends 8 bytes later\n");
}

}  // namespace
}  // namespace quill::state
