#pragma once
// Pose arrays: lists of (position, 3x3 matrix) packed into unmanaged memory in
// a fixed 48-byte layout and filed by name. Blocks are never freed.
//
// Layout of one pose (32-bit floats, native byte order, alignment 4):
//   0..11 position x, y, z; 12..23 matrix row 1; 24..35 row 2; 36..47 row 3.
// Element i of an array starts at byte 48 * i.
//
// Matrices follow the row-vector convention (p' = p * M), so matrix row k is
// glm's column k (`matrix[k]`): the bytes are glm's own storage order.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "util/cell.hpp"
#include "util/vec.hpp"

namespace quill::state {

struct Pose {
  Vec3 position{0.0f};
  Mat3 matrix{1.0f};
  bool operator==(const Pose&) const = default;
};

inline constexpr std::size_t poseSize = 48;
inline constexpr std::size_t poseAlignment = 4;

// Unaligned-safe reads and writes of one pose.
Pose readPose(const std::byte* address);
Pose readPoseAt(const std::byte* address, std::size_t byteOffset);
Pose readPoseElem(const std::byte* address, std::size_t index);
void writePose(std::byte* address, const Pose& pose);
void writePoseAt(std::byte* address, std::size_t byteOffset, const Pose& pose);
void writePoseElem(std::byte* address, std::size_t index, const Pose& pose);

using PoseArrayMap = std::map<std::string, std::byte*>;
Cell<PoseArrayMap>& poseArraysVar();  // empty map

// Packs the poses into a new block and files it under the name, replacing an
// earlier entry (whose block stays valid). An allocation that fails throws
// IoError before the map changes. An empty list gets a distinct block that
// holds no pose.
void storePoseArray(const std::string& name, const std::vector<Pose>& poses);
// The block filed under the name; a name never stored throws InternalError.
std::byte* lookupPoseArray(const std::string& name);

}  // namespace quill::state
