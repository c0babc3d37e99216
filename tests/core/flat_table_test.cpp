/*
 * Runs a pointer-keyed hash table against a std::map that gets the same inserts, then compares
 * lookup, size and iteration. The same table is afterwards searched by value, updated in place and
 * cleared, so each step builds on the contents left by the one before.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/core/flat_table.h"

namespace ql {
namespace {

// Keys that collide in the low bits, a null key, and enough keys to double the table a few times.
TEST(FlatTable, EveryKeyFindsItsOwnValueAcrossGrowth) {
  FlatTable<const void*, int> table;
  std::map<const void*, int> expected;
  static char base[4096];
  EXPECT_EQ(table.Find(nullptr), nullptr) << "an empty table";
  table[nullptr] = -1;
  expected[nullptr] = -1;
  for (int i = 0; i < 500; ++i) {
    // For i = 77 the offset is 4928 % 4096 + 1 = 833. The largest offset is 4032 + 7 = 4039, so
    // base + 4095 stays unused.
    const void* key = base + (i * 64) % sizeof base + i / 64;  // steps of 64 bytes, then offsets
    table[key] = i;
    expected[key] = i;
  }
  EXPECT_EQ(table.size(), expected.size());
  for (const auto& [key, value] : expected) {
    ASSERT_NE(table.Find(key), nullptr) << key;
    EXPECT_EQ(*table.Find(key), value) << key;
  }
  EXPECT_EQ(table.Find(base + 4095), nullptr) << "a key never added";
  std::map<const void*, int> visited;
  // emplace reports false for a key seen before, so a double visit fails.
  table.ForEach([&](const void* key, int value) { EXPECT_TRUE(visited.emplace(key, value).second) << key; });
  EXPECT_EQ(visited, expected);

  EXPECT_EQ(table.FindValueIf([](int v) { return v == 77; }), table.Find(base + (77 * 64) % sizeof base + 1));
  EXPECT_EQ(table.FindValueIf([](int v) { return v > 1000; }), nullptr);

  table[nullptr] += 10;
  EXPECT_EQ(*table.Find(nullptr), 9) << "an existing key is not added again";
  EXPECT_EQ(table.size(), expected.size());

  table.Clear();
  EXPECT_EQ(table.size(), 0u);
  EXPECT_EQ(table.Find(nullptr), nullptr);
  EXPECT_EQ(table.Find(base), nullptr);
  EXPECT_EQ(table[base], 0) << "a key added again after clearing starts from a new value";
}

}  // namespace
}  // namespace ql
