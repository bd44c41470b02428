#pragma once
// A block of 32-bit floats from the C allocator, in one piece, ready for a GL
// vertex-array pointer. Every copy of a FloatBuffer shares the same block:
// writes through one copy show in all, release() frees the block at once for
// all of them (a second release, through any copy, does nothing), and the
// last copy frees it otherwise. After a release the buffer holds no floats.
//
// Every buffer of no floats is one shared block that nothing frees: an empty
// mesh part costs no allocation, and releasing it changes no other record.
// A copy is one pointer, as a mesh file may hold millions of small parts.
#include <atomic>
#include <cstddef>
#include <span>
#include <utility>

namespace quill::state {

class FloatBuffer {
 public:
  // No block: holds no floats.
  FloatBuffer() = default;
  FloatBuffer(const FloatBuffer& other) noexcept : block_(other.block_) { hold(); }
  FloatBuffer(FloatBuffer&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
  FloatBuffer& operator=(FloatBuffer other) noexcept {
    std::swap(block_, other.block_);
    return *this;
  }
  ~FloatBuffer() { drop(); }

  // A new block of count floats, contents unset; IoError when the allocator
  // has no memory for it. No floats gives the shared empty block.
  static FloatBuffer allocate(std::size_t count);
  // Takes over a block from malloc (or realloc) holding count floats.
  static FloatBuffer adopt(float* block, std::size_t count);

  float* data() const { return block_ ? block_->data : nullptr; }
  std::size_t size() const { return block_ ? block_->size : 0; }
  std::span<float> floats() const { return {data(), size()}; }
  bool released() const { return block_ && block_->data == nullptr; }

  void release() const;

 private:
  struct Block {
    std::atomic<std::size_t> copies;
    float* data;
    std::size_t size;
  };
  static Block empty_;

  explicit FloatBuffer(Block* block) : block_(block) {}
  void hold() const {
    if (block_ && block_ != &empty_) block_->copies.fetch_add(1, std::memory_order_relaxed);
  }
  void drop() noexcept;

  Block* block_ = nullptr;
};
static_assert(sizeof(FloatBuffer) == sizeof(void*));

// A new buffer holding the values in order; an empty list gives the empty
// buffer, which can still be released (it holds nothing to free).
FloatBuffer newFloatArray(std::span<const float> values);

}  // namespace quill::state
