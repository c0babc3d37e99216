// SQLite runs on an allocator that keeps freed blocks by size class and hands them out again:
// rows whose keys cross every class boundary, and beyond the largest, must come back intact
// after many writes cycled the blocks, and after a reopen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "platform/prefs/sqlite_memory.h"
#include "prefs_test_support.h"

namespace ql {
namespace {

std::string KeyOfLength(size_t n, char fill) {
  std::string key = std::to_string(n) + ":";
  key.resize(n, fill);
  return key;
}

TEST(PrefsSqliteMemory, RowsOfEverySizeSurviveKeptBlocksAndAReopen) {
  if (!InstallSqliteMemory()) GTEST_SKIP() << "SQLite started before this test (the whole program in one run)";
  const size_t lengths[] = {3,   15,  16,  17,  31,  32,   33,   63,   64,   65,   255,
                            256, 257, 511, 512, 513, 1023, 1024, 1025, 2047, 2048, 5000};
  testing::TempDir dir;
  const std::string path = dir.File("prefs.db");
  {
    auto store = PrefsStore::Open(path);
    ASSERT_TRUE(store->writable());
    for (int round = 0; round < 5; ++round) {
      for (size_t n : lengths) {
        store->SetInt(KeyOfLength(n, 'a'), static_cast<int32_t>(n) * 10 + round);
        store->SetFloat(KeyOfLength(n, 'b'), static_cast<float>(n) + 0.25f * static_cast<float>(round));
        store->SetInt(KeyOfLength(n, 'c'), round);
        store->DeleteKey(KeyOfLength(n, 'c'));
      }
    }
    EXPECT_GT(SqliteMemoryUse().kept, 0);
  }
  auto reopened = PrefsStore::Open(path);
  for (size_t n : lengths) {
    SCOPED_TRACE(n);
    EXPECT_EQ(reopened->GetInt(KeyOfLength(n, 'a'), -1), static_cast<int32_t>(n) * 10 + 4);
    EXPECT_EQ(reopened->GetFloat(KeyOfLength(n, 'b'), -1), static_cast<float>(n) + 1.0f);
    EXPECT_FALSE(reopened->HasKey(KeyOfLength(n, 'c')));
  }
}

}  // namespace
}  // namespace ql
