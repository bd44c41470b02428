#include "state/geometry/float_buffer.hpp"

#include <sys/mman.h>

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

// Large blocks sit on huge-page boundaries and ask for huge pages: filling a
// fresh block then takes one page fault per 2 MiB instead of one per 4 KiB,
// which is most of the time of loading a large mesh file.
constexpr std::size_t hugePage = std::size_t(2) << 20;
constexpr std::size_t hugeBlockFrom = 4 * hugePage;

void* allocateBytes(std::size_t bytes) {
  if (bytes < hugeBlockFrom) return std::malloc(bytes);
  const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
  void* block = std::aligned_alloc(hugePage, rounded);
  if (block != nullptr) ::madvise(block, rounded, MADV_HUGEPAGE);  // a hint: failure is harmless
  return block;
}

// What the empty block points at: not null, so that an empty buffer is never
// taken for a released one, and never written (it holds no floats).
float noFloats[1];

}  // namespace

constinit FloatBuffer::Block FloatBuffer::empty_{{1}, noFloats, 0};

void FloatBuffer::drop() noexcept {
  if (!block_ || block_ == &empty_) return;
  if (block_->copies.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    std::free(block_->data);
    delete block_;
  }
}

FloatBuffer FloatBuffer::allocate(std::size_t count) {
  if (count == 0) return FloatBuffer(&empty_);
  if (count > (std::numeric_limits<std::size_t>::max() - hugePage) / sizeof(float)) {
    throw outOfMemory(count);
  }
  auto* block = static_cast<float*>(allocateBytes(count * sizeof(float)));
  if (block == nullptr) throw outOfMemory(count);
  return adopt(block, count);
}

FloatBuffer FloatBuffer::adopt(float* block, std::size_t count) {
  auto* shared = new (std::nothrow) Block{{1}, block, count};
  if (shared == nullptr) {
    std::free(block);
    throw outOfMemory(count);
  }
  return FloatBuffer(shared);
}

void FloatBuffer::release() const {
  if (!block_ || block_ == &empty_) return;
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
