/*
 * Tests the byte layout of poses: each is 48 bytes of twelve floats with 4-byte alignment,
 * position first and then the three matrix rows. Named pose arrays are stored in blocks that are
 * later found by name. Storing a name again points it at a new block, and a pointer to the old
 * block still reads the old poses.
 */
#include "state/poses.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace quill::state {
namespace {

// memcpy rather than a float pointer cast, so bytes at any offset, including the unaligned ones
// below, can be read.
std::array<float, 12> floatsAt(const std::byte* p) {
  std::array<float, 12> f{};
  std::memcpy(f.data(), p, sizeof f);
  return f;
}

TEST(Poses, LayoutIsPositionThenRowsOfFloats) {
  EXPECT_EQ(poseSize, 48u);
  EXPECT_EQ(poseAlignment, 4u);
  storePoseArray("one", {Pose{Vec3(1, 2, 3), Mat3(1.0f)}});
  EXPECT_EQ(floatsAt(lookupPoseArray("one")),
            (std::array<float, 12>{1, 2, 3, 1, 0, 0, 0, 1, 0, 0, 0, 1}));
}

TEST(Poses, MatrixRowsFollowRowVectorConvention) {
  Pose p;
  p.position = Vec3(-1, 0.5f, 8);
  p.matrix[0] = Vec3(1, 2, 3);  // row 1
  p.matrix[1] = Vec3(4, 5, 6);
  p.matrix[2] = Vec3(7, 8, 9);
  std::byte buf[poseSize + 3];
  // Offset 3 breaks the 4-byte alignment, so writing and both reads must work on unaligned bytes.
  writePoseAt(buf, 3, p);  // unaligned on purpose
  EXPECT_EQ(floatsAt(buf + 3), (std::array<float, 12>{-1, 0.5f, 8, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(readPoseAt(buf, 3), p);
  EXPECT_EQ(readPose(buf + 3), p);
}

TEST(Poses, ElementsSitFortyEightBytesApart) {
  std::vector<Pose> poses;
  for (int i = 0; i < 3; ++i) poses.push_back(Pose{Vec3(float(i), 0, 0), Mat3(float(i + 1))});
  storePoseArray("three", poses);
  const std::byte* block = lookupPoseArray("three");
  for (std::size_t i = 0; i < poses.size(); ++i) {
    EXPECT_EQ(readPoseElem(block, i), poses[i]);
    // Element i starts at byte 48 * i, and its first float is its x position, i.
    EXPECT_EQ(floatsAt(block + 48 * i)[0], static_cast<float>(i));
  }
}

TEST(Poses, StoringAgainReplacesTheEntryAndKeepsTheOldBlock) {
  storePoseArray("same", {Pose{Vec3(1, 1, 1), Mat3(1.0f)}});
  const std::byte* first = lookupPoseArray("same");
  storePoseArray("same", {Pose{Vec3(2, 2, 2), Mat3(1.0f)}});
  const std::byte* second = lookupPoseArray("same");
  EXPECT_NE(first, second);
  EXPECT_EQ(readPose(second).position, Vec3(2, 2, 2));
  // The first pointer still reads the first pose after the name was stored again, so the earlier
  // block stays valid.
  EXPECT_EQ(readPose(first).position, Vec3(1, 1, 1));
}

TEST(Poses, EmptyListGetsABlockOfItsOwnAndUnknownNamesFail) {
  // An empty list still gets a block of its own, so the lookup returns a non-null pointer; a name
  // never stored throws InternalError instead.
  storePoseArray("empty", {});
  EXPECT_NE(lookupPoseArray("empty"), nullptr);
  EXPECT_THROW(lookupPoseArray("never stored"), InternalError);
}

}  // namespace
}  // namespace quill::state
