#include "base/large_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace drelvo {
namespace {

// Blocks of awkward sizes side by side: each must be wholly its own, so that trimming the
// mapping around one never takes a page of another, and freeing one leaves the others whole.
TEST(LargeBlocksTest, BlocksOfAnySizeAreWritableAndKeptApart) {
    const std::vector<std::size_t> sizes{kLargeBlockBytes, kLargeBlockBytes + 1,
                                         3 * kLargeBlockBytes - 4096, 5 * kLargeBlockBytes + 17};
    std::vector<std::uint8_t*> blocks;
    for (std::size_t n = 0; n < sizes.size(); ++n) {
        auto* block = static_cast<std::uint8_t*>(AllocateLargeBlock(sizes[n]));
        std::memset(block, static_cast<int>(n + 1), sizes[n]);
        blocks.push_back(block);
    }
    FreeLargeBlock(blocks[1], sizes[1]);
    for (const std::size_t n : {0u, 2u, 3u}) {
        EXPECT_EQ(blocks[n][0], n + 1);
        EXPECT_EQ(blocks[n][sizes[n] - 1], n + 1);
        FreeLargeBlock(blocks[n], sizes[n]);
    }
}

}  // namespace
}  // namespace drelvo
