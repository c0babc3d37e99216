/*
 * Checks a pool that hands out blocks of one size, carved from chunks of a fixed number of blocks.
 * The tests follow a block from the rounding of its size, through being taken and written, to
 * being given back and taken again before the pool grows. The last one has several threads share a
 * pool and looks for a block held twice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/block_pool.h"

namespace ql {
namespace {

// Sizes go up to the next multiple of 16, so 17 becomes 32 and 100 becomes 112, while 16 stays as
// it is.
TEST(BlockPool, BlocksAreRoundedUpToTheHeapsAlignment) {
  struct Case {
    size_t asked, block;
  };
  for (Case c : {Case{1, 16}, Case{8, 16}, Case{16, 16}, Case{17, 32}, Case{100, 112}})
    EXPECT_EQ(BlockPool(c.asked, 4).blockSize(), c.block) << c.asked;
}

TEST(BlockPool, BlocksAcrossChunksAreSeparateAlignedAndWholeUntilGivenBack) {
  // A request for 40 bytes makes blocks of 48, which is the least distance between neighbours
  // checked below.
  BlockPool pool(40, 4);
  std::vector<unsigned char*> taken;
  for (int i = 0; i < 10; ++i) {
    auto* b = static_cast<unsigned char*>(pool.Take());
    std::memset(b, i, 40);  // the whole block is ours (the sanitizers check it)
    taken.push_back(b);
  }
  // Three chunks hold twelve blocks, so two are still unused after these ten.
  EXPECT_EQ(pool.chunkCount(), 3u) << "ten blocks of four to a chunk";
  std::vector<unsigned char*> sorted = taken;
  std::sort(sorted.begin(), sorted.end());
  for (size_t i = 0; i < sorted.size(); ++i) {
    EXPECT_EQ(reinterpret_cast<uintptr_t>(sorted[i]) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
    if (i > 0) {
      EXPECT_GE(sorted[i] - sorted[i - 1], 48) << "blocks overlap";
    }
  }
  // Byte 39 is the last one asked for, so an overlap at a block's end would have changed it.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(taken[static_cast<size_t>(i)][39], i) << "a block was written through another";

  // The block given back last is taken first. Retaking both leaves ten in use, the next two takes
  // use up the twelve, and the thirteenth block needs a fourth chunk.
  pool.Give(taken[4]);
  pool.Give(taken[7]);
  EXPECT_EQ(pool.Take(), taken[7]);
  EXPECT_EQ(pool.Take(), taken[4]);
  pool.Take();  // the last free one of the third chunk
  pool.Take();
  EXPECT_EQ(pool.chunkCount(), 3u) << "given-back and unused blocks serve before a new chunk";
  pool.Take();
  EXPECT_EQ(pool.chunkCount(), 4u);
}

TEST(BlockPool, ThreadsTakingAndGivingNeverShareABlock) {
  BlockPool pool(24, 8);
  constexpr int kRounds = 2000;
  // The four lists exist before the threads start and are not resized, so the references stay
  // valid, and each list is written by one thread only.
  std::vector<std::vector<void*>> held(4);
  std::vector<std::thread> threads;
  for (auto& mine : held)
    threads.emplace_back([&pool, &mine] {
      for (int i = 0; i < kRounds; ++i) {
        mine.push_back(pool.Take());
        // Every third block goes straight back, so blocks pass between threads while others are
        // held. Each thread gives back 666 of its 2000 and keeps 1334.
        if (i % 3 == 2) {
          pool.Give(mine.back());
          mine.pop_back();
        }
      }
    });
  for (auto& t : threads) t.join();
  std::set<void*> all;
  for (const auto& mine : held) all.insert(mine.begin(), mine.end());
  size_t total = 0;
  for (const auto& mine : held) total += mine.size();
  // A set drops duplicates, so a block held by two threads would make it smaller than the 5336
  // blocks held in all.
  EXPECT_EQ(all.size(), total);
}

}  // namespace
}  // namespace ql
