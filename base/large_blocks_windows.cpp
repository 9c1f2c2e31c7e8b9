#include <new>

#include "base/large_blocks.h"

namespace drelvo {

// Large pages on Windows need a right that users do not have: ordinary room, then.
void* AllocateLargeBlock(std::size_t bytes) { return ::operator new(bytes); }

void FreeLargeBlock(void* block, std::size_t) noexcept { ::operator delete(block); }

}  // namespace drelvo
