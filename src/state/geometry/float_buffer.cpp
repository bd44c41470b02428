#include "state/geometry/float_buffer.hpp"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "util/errors.hpp"

namespace quill::state {
namespace {

IoError outOfMemory(std::size_t count) {
  return IoError("out of memory: no block for " + std::to_string(count) + " floats");
}

}  // namespace

FloatBuffer::Block::~Block() { std::free(data); }

FloatBuffer FloatBuffer::allocate(std::size_t count) {
  if (count > std::numeric_limits<std::size_t>::max() / sizeof(float)) throw outOfMemory(count);
  // At least one byte, so that a live empty block is never confused with a
  // failed allocation or a released one.
  const std::size_t bytes = count == 0 ? 1 : count * sizeof(float);
  auto* block = static_cast<float*>(std::malloc(bytes));
  if (block == nullptr) throw outOfMemory(count);
  return adopt(block, count);
}

FloatBuffer FloatBuffer::adopt(float* block, std::size_t count) {
  FloatBuffer b;
  try {
    b.block_ = std::make_shared<Block>();
  } catch (const std::bad_alloc&) {
    std::free(block);
    throw outOfMemory(count);
  }
  b.block_->data = block;
  b.block_->size = count;
  return b;
}

void FloatBuffer::release() const {
  if (!block_) return;
  std::free(block_->data);
  block_->data = nullptr;
  block_->size = 0;
}

FloatBuffer newFloatArray(std::span<const float> values) {
  FloatBuffer b = FloatBuffer::allocate(values.size());
  if (!values.empty()) std::memcpy(b.data(), values.data(), values.size_bytes());
  return b;
}

}  // namespace quill::state
