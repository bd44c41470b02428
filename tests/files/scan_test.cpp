/*
 * Tests for scanRecords, which walks an archive image of back-to-back members and returns either
 * the member list or a one-line failure. Each member is an 88-byte header followed by its data.
 * The archives come from encodeArchive and are then damaged at the header positions these cases
 * rely on: the name length at offset 0, the digest at 64, the scrambled flag at 80 and the data
 * length at 84.
 */
#include "files/scan.hpp"

#include <gtest/gtest.h>

#include "files/writer.hpp"
#include "../common/files.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

const std::string kPath = "/x/stuff.dat";

// Turns the result into one string, the failure message or "(accepted)" when the scan yields a
// member list, so each damaged case compares a single value.
std::string failureOf(std::vector<std::uint8_t> image) {
  const ScanResult r = scanRecords(image, kPath);
  const auto* f = std::get_if<ScanFailure>(&r);
  return f ? f->message : "(accepted)";
}

// Takes the image by non-const reference, since the scan is handed a mutable image. An unexpected
// failure is reported and yields an empty list, so the test still reaches its own checks.
std::vector<File> filesOf(std::vector<std::uint8_t>& image) {
  ScanResult r = scanRecords(image, kPath);
  if (auto* f = std::get_if<ScanFailure>(&r)) ADD_FAILURE() << f->message;
  auto* files = std::get_if<std::vector<File>>(&r);
  return files ? *files : std::vector<File>{};
}

// The offsets below follow from this layout. One's data starts at 88 (5 bytes). Two's header
// starts at 93 and its empty data at 181. Three's header starts at 181 and its 5000 bytes at 269,
// for 5269 bytes in all.
std::vector<std::uint8_t> threeMembers() {
  return encodeArchive({{"one", bytesOf("first"), {true, false}},
                        {"two", {}, {true, false}},
                        {"three", noiseBytes(5000), {false, false}}});
}

TEST(ScanRecords, ListsMembersWithTheirDataOffsets) {
  auto image = threeMembers();
  const auto before = image;
  const auto files = filesOf(image);
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].f_name, "one");
  EXPECT_EQ(files[0].f_offset, 88);
  EXPECT_EQ(files[0].f_len, 5);
  EXPECT_EQ(files[0].f_format, (Format{true, false}));
  EXPECT_EQ(files[1].f_offset, 88 + 5 + 88);
  EXPECT_EQ(files[1].f_len, 0);
  EXPECT_EQ(files[2].f_offset, 88 + 5 + 88 + 88);
  EXPECT_EQ(files[2].f_format, (Format{false, false}));
  EXPECT_EQ(image, before);  // verified in place, then restored
}

TEST(ScanRecords, AcceptsAnEmptyArchive) {
  std::vector<std::uint8_t> image;
  EXPECT_TRUE(filesOf(image).empty());
}

TEST(ScanRecords, KeepsEqualNamesInFileOrder) {
  auto image = encodeArchive({{"same", bytesOf("a")}, {"same", bytesOf("b")}});
  const auto files = filesOf(image);
  ASSERT_EQ(files.size(), 2u);
  EXPECT_LT(files[0].f_offset, files[1].f_offset);
}

TEST(ScanRecords, CompressedMembersPassWhenTheirDigestHolds) {
  auto image = encodeArchive({{"packed", bytesOf("zzz"), {true, true}}});
  EXPECT_EQ(filesOf(image).at(0).f_format, (Format{true, true}));
}

// Each damaged archive ends in one line; the archive path stands in where no
// member can be named.
TEST(ScanRecords, RejectsDamagedArchives) {
  const auto good = threeMembers();
  // Header starts of the second and third members, 93 and 181, so each damaged byte can be placed
  // relative to its own header.
  const std::size_t second = 88 + 5, third = second + 88;
  auto with = [&](auto change) {
    auto image = good;
    change(image);
    return image;
  };
  // Cutting 5005 bytes removes three's 5000 data bytes and 5 of its header, so the header is
  // incomplete, no name can be read, and the archive path is named instead. A bad length or
  // truncated data under a whole header still names its member.
  const struct {
    const char* what;
    std::vector<std::uint8_t> image;
    std::string message;
  } cases[] = {
      {"a data byte flipped (scrambled)", with([](auto& i) { i[90] ^= 1; }), "data corrupted: one"},
      {"a data byte flipped (plain)", with([&](auto& i) { i[third + 88 + 4999] ^= 0x80; }),
       "data corrupted: three"},
      {"a digest byte flipped", with([&](auto& i) { i[second + 64] ^= 1; }), "data corrupted: two"},
      {"scrambled flag cleared", with([](auto& i) { i[80] = 0; }), "data corrupted: one"},
      {"a header cut short", with([](auto& i) { i.resize(i.size() - 4995 - 10); }),
       "data corrupted: " + kPath},
      {"bytes left over", with([](auto& i) { i.push_back(0); }), "data corrupted: " + kPath},
      {"fewer bytes than one header", std::vector<std::uint8_t>(87, 0), "data corrupted: " + kPath},
      {"data running past the end", with([](auto& i) { i.pop_back(); }), "data corrupted: three"},
      {"length past the end", with([&](auto& i) { writeU32(i.data() + second + 84, 1 << 20); }),
       "data corrupted: two"},
      {"length of 2 GiB", with([](auto& i) { writeU32(i.data() + 84, 0x80000000u); }),
       "data corrupted: one"},
      {"length of 4 GiB - 1", with([](auto& i) { writeU32(i.data() + 84, 0xffffffffu); }),
       "data corrupted: one"},
      {"name length 61", with([](auto& i) { writeU32(i.data(), 61); }), "data corrupted: " + kPath},
      {"name length huge", with([&](auto& i) { writeU32(i.data() + second, 0xfffffff0u); }),
       "data corrupted: " + kPath},
  };
  for (const auto& c : cases) EXPECT_EQ(failureOf(c.image), c.message) << c.what;
}

TEST(ScanRecords, StopsAtTheFirstCorruptedMember) {
  auto image = threeMembers();
  // Both one and three are damaged, yet only one is named: the scan fails at the first member
  // whose data does not check out.
  image[90] ^= 1;                    // first
  image[image.size() - 1] ^= 1;      // third
  EXPECT_EQ(failureOf(image), "data corrupted: one");
}

}  // namespace
}  // namespace quill::files
