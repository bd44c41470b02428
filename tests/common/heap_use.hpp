#pragma once
// The bytes the C allocator holds for live blocks, as it counts them itself:
// a measure of memory that does not depend on timing or on the page cache.
// A sanitizer's allocator keeps its own books, which this cannot see; then
// heapInUse() gives nothing and the test that asked should skip.
#include <malloc.h>

#include <cstdlib>
#include <optional>

namespace quill::test {

inline std::size_t allocatorCount() {
  const struct mallinfo2 m = ::mallinfo2();
  return m.uordblks + m.hblkhd;  // small blocks in arenas, large ones mapped alone
}

inline std::optional<std::size_t> heapInUse() {
  constexpr std::size_t probe = std::size_t(1) << 20;
  const std::size_t before = allocatorCount();
  void* volatile block = std::malloc(probe);  // volatile: the pair is not optimised away
  const std::size_t during = allocatorCount();
  std::free(block);
  if (block == nullptr || during < before + probe) return std::nullopt;
  return allocatorCount();
}

}  // namespace quill::test
