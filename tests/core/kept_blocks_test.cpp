/*
 * Checks how byte counts map to size classes and how a bounded pool hands blocks back. Blocks
 * given to a class come out last in, first out, and a full pool refuses more until one is taken or
 * all are released.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/kept_blocks.h"

namespace ql {
namespace {

TEST(KeptBlocks, RequestsAndBlocksMapToTheClassesThatFitThem) {
  struct Case {
    size_t bytes;
    size_t forRequest;  // serves a request of `bytes`
    size_t holding;     // a block of `bytes` usable bytes serves
  };
  // Requests round up and blocks round down: 17 bytes need class 2 but can only serve class 1.
  // Class 0 means none fits.
  for (Case c : {Case{0, 0, 0}, Case{1, 1, 0}, Case{16, 1, 1}, Case{17, 2, 1}, Case{1024, 64, 64}, Case{1039, 0, 64},
                 Case{1040, 0, 0}}) {
    EXPECT_EQ(KeptBlocks::ClassFor(c.bytes), c.forRequest) << c.bytes;
    EXPECT_EQ(KeptBlocks::ClassHolding(c.bytes), c.holding) << c.bytes;
  }
}

TEST(KeptBlocks, BlocksComeBackInTheirClassWithinTheBound) {
  KeptBlocks kept(3 * 32);
  alignas(16) unsigned char a[32], b[32], c[32], d[32];
  EXPECT_TRUE(kept.Give(a, 2));
  EXPECT_TRUE(kept.Give(b, 2));
  EXPECT_TRUE(kept.Give(c, 2));
  EXPECT_FALSE(kept.Give(d, 2)) << "beyond the bound the caller frees it";
  EXPECT_EQ(kept.Take(1), nullptr) << "another class";
  EXPECT_EQ(kept.Take(2), c);
  EXPECT_TRUE(kept.Give(d, 2)) << "taking makes room";
  std::vector<void*> released;
  static std::vector<void*>* sink;
  // Set before ReleaseAll, as the captureless callback reaches the local vector through it.
  sink = &released;
  kept.ReleaseAll([](void* p) { sink->push_back(p); });
  EXPECT_EQ(released, (std::vector<void*>{d, b, a}));
  EXPECT_EQ(kept.Take(2), nullptr);
  EXPECT_TRUE(kept.Give(a, 2) && kept.Give(b, 2) && kept.Give(c, 2)) << "released blocks free the bound";
}

}  // namespace
}  // namespace ql
