#include "state/poses.hpp"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "util/errors.hpp"

namespace quill::state {
namespace {

// Every block ever stored, also those whose name went to a newer block: they
// live until the process ends. The list itself is never destroyed, so the
// blocks stay reachable after static destructors have run.
std::vector<std::byte*>& allBlocks() {
  static auto* blocks = new std::vector<std::byte*>();
  return *blocks;
}

void putFloats(std::byte* at, const float* values, std::size_t count) {
  std::memcpy(at, values, count * sizeof(float));
}

}  // namespace

Pose readPose(const std::byte* address) {
  float f[12];
  std::memcpy(f, address, sizeof f);
  Pose p;
  p.position = Vec3(f[0], f[1], f[2]);
  for (int row = 0; row < 3; ++row) {
    p.matrix[row] = Vec3(f[3 + 3 * row], f[4 + 3 * row], f[5 + 3 * row]);
  }
  return p;
}

Pose readPoseAt(const std::byte* address, std::size_t byteOffset) {
  return readPose(address + byteOffset);
}

Pose readPoseElem(const std::byte* address, std::size_t index) {
  return readPose(address + poseSize * index);
}

void writePose(std::byte* address, const Pose& pose) {
  const float pos[3] = {pose.position.x, pose.position.y, pose.position.z};
  putFloats(address, pos, 3);
  for (int row = 0; row < 3; ++row) {
    const Vec3& r = pose.matrix[row];
    const float v[3] = {r.x, r.y, r.z};
    putFloats(address + 12 + 12 * static_cast<std::size_t>(row), v, 3);
  }
}

void writePoseAt(std::byte* address, std::size_t byteOffset, const Pose& pose) {
  writePose(address + byteOffset, pose);
}

void writePoseElem(std::byte* address, std::size_t index, const Pose& pose) {
  writePose(address + poseSize * index, pose);
}

Cell<PoseArrayMap>& poseArraysVar() {
  static Cell<PoseArrayMap> c{"poseArraysVar", PoseArrayMap{}};
  return c;
}

void storePoseArray(const std::string& name, const std::vector<Pose>& poses) {
  const std::size_t n = poses.size();
  if (n > std::numeric_limits<std::size_t>::max() / poseSize) {
    throw IoError("out of memory: pose array \"" + name + "\"");
  }
  // At least one byte, so that every stored block has an address of its own.
  const std::size_t bytes = n == 0 ? 1 : n * poseSize;
  auto* block = static_cast<std::byte*>(std::malloc(bytes));
  if (block == nullptr) throw IoError("out of memory: pose array \"" + name + "\"");
  allBlocks().push_back(block);
  for (std::size_t i = 0; i < n; ++i) writePoseElem(block, i, poses[i]);
  modifyCell(poseArraysVar(), [&](PoseArrayMap m) {
    m[name] = block;
    return m;
  });
}

std::byte* lookupPoseArray(const std::string& name) {
  return poseArraysVar().with([&](const PoseArrayMap& m) {
    auto it = m.find(name);
    if (it == m.end()) throw InternalError("pose array \"" + name + "\" was never stored");
    return it->second;
  });
}

}  // namespace quill::state
