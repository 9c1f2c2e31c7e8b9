#include <sys/mman.h>

#include <cstdint>
#include <new>

#include "base/large_blocks.h"

namespace drelvo {
namespace {

std::size_t WholeHugePages(std::size_t bytes) {
    return (bytes + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
}

}  // namespace

void* AllocateLargeBlock(std::size_t bytes) {
    // A huge page must begin at a multiple of its size, which mmap does not promise: map one
    // more and give back what lies before and after the aligned block.
    const std::size_t size = WholeHugePages(bytes);
    void* mapped = mmap(nullptr, size + kLargeBlockBytes, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned =
        (start + kLargeBlockBytes - 1) / kLargeBlockBytes * kLargeBlockBytes;
    if (aligned != start) munmap(mapped, aligned - start);
    if (const std::size_t after = kLargeBlockBytes - (aligned - start); after != 0) {
        munmap(reinterpret_cast<void*>(aligned + size), after);
    }
    void* block = reinterpret_cast<void*>(aligned);
    // Only advice: where huge pages are off or none is free, the block has ordinary pages.
    madvise(block, size, MADV_HUGEPAGE);
    return block;
}

void FreeLargeBlock(void* block, std::size_t bytes) noexcept {
    munmap(block, WholeHugePages(bytes));
}

}  // namespace drelvo
