#pragma once
// A block of 32-bit floats from the C allocator, in one piece, ready for a GL
// vertex-array pointer. Every copy of a FloatBuffer shares the same block:
// writes through one copy show in all, release() frees the block at once for
// all of them (a second release, through any copy, does nothing), and the
// last copy frees it otherwise. After a release the buffer holds no floats.
#include <cstddef>
#include <memory>
#include <span>

namespace quill::state {

class FloatBuffer {
 public:
  // No block: holds no floats.
  FloatBuffer() = default;

  // A new block of count floats, contents unset; IoError when the allocator
  // has no memory for it.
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
    float* data = nullptr;
    std::size_t size = 0;
    Block() = default;
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    ~Block();
  };
  std::shared_ptr<Block> block_;
};

// A new buffer holding the values in order; an empty list gives an empty
// buffer that can still be released.
FloatBuffer newFloatArray(std::span<const float> values);

}  // namespace quill::state
