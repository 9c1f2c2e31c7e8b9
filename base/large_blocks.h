#pragma once

#include <cstddef>

namespace drelvo {

/// Blocks this large or larger are worth asking the system for whole, in huge pages.
constexpr std::size_t kLargeBlockBytes = std::size_t{2} << 20;

/// Room for `bytes` (at least kLargeBlockBytes), uninitialised, straight from the system and,
/// where it has them, in huge pages: a table of megabytes then costs a page fault every 2 MB,
/// not every 4 KB. Throws std::bad_alloc when the system has no room.
void* AllocateLargeBlock(std::size_t bytes);

/// Gives back a block AllocateLargeBlock gave for `bytes`.
void FreeLargeBlock(void* block, std::size_t bytes) noexcept;

}  // namespace drelvo
