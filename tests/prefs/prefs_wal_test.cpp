// A killed session leaves its latest commits in the -wal. A damaged -wal is moved aside (never
// deleted), named in one log line with what was lost, and only its verified part is replayed;
// a checkpoint leaves nothing in the -wal to lose.
#include <gtest/gtest.h>

#include <string>

#include "platform/prefs/prefs_store.h"
#include "platform/prefs/wal_check.h"
#include "prefs_test_support.h"

namespace ql {
namespace {

using testing::Exists;
using testing::LogLines;
using testing::ReadBytes;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteBytes;

constexpr size_t kHeader = 32, kFrameHeader = 24;

// A session that wrote Coin 250, best 3, Coin 201 and was killed: never closed, never checkpointed.
void KilledSession(const std::string& path, bool checkpoint = false) {
  ASSERT_EQ(RunInChild([&] {
              PrefsStore* store = PrefsStore::Open(path).release();
              store->SetInt("Coin", 250);
              store->SetInt("best", 3);
              store->SetInt("Coin", 201);
              if (checkpoint) store->Checkpoint();
              return std::string();
            }),
            "");
}

size_t PageSize(const std::string& wal) {
  const auto* b = reinterpret_cast<const unsigned char*>(wal.data());
  return size_t{b[8]} << 24 | size_t{b[9]} << 16 | size_t{b[10]} << 8 | b[11];
}

TEST(PrefsWal, AKilledSessionsLogVerifiesAndReplaysWhole) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  KilledSession(path);
  const std::string wal = ReadBytes(path + "-wal");
  const WalCheck c = CheckWal(wal);
  EXPECT_FALSE(c.damaged) << c.what;
  EXPECT_GE(c.frames, 3);
  EXPECT_EQ(c.verifiedBytes, wal.size());
  LogLines log;
  auto store = PrefsStore::Open(path, log.Fn());
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
  EXPECT_EQ(store->GetInt("Coin"), 201);
  EXPECT_EQ(store->GetInt("best"), 3);
}

TEST(PrefsWal, ADamagedLogIsMovedAsideAndOnlyItsVerifiedPartReplayed) {
  struct Case {
    const char* name;
    // Where to flip a byte, from the log's bytes.
    size_t (*at)(const std::string& wal);
    const char* problem;
    int coin, best;  // what the store holds afterwards
  };
  // Frame offsets from the end: the last frame holds the last commit (Coin 201), the one
  // before it the commit of best 3.
  const Case cases[] = {
      {"the page of the frame before the last",
       [](const std::string& w) { return w.size() - kFrameHeader - PageSize(w) - PageSize(w) / 2; },
       "fails its checksum); 2 commits from there on could not be read", 250, 0},
      {"the checksum of the frame before the last",
       [](const std::string& w) { return w.size() - 2 * (kFrameHeader + PageSize(w)) + 17; },
       "fails its checksum); 2 commits from there on", 250, 0},
      {"the second frame's salt", [](const std::string& w) { return kHeader + kFrameHeader + PageSize(w) + 9; },
       "is not of this log)", 0, 0},
      {"the header", [](const std::string&) { return size_t{13}; }, "its header does not verify", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    KilledSession(path);
    std::string wal = ReadBytes(path + "-wal");
    wal[c.at(wal)] ^= 0x10;
    WriteBytes(path + "-wal", wal);
    LogLines log;
    {
      auto store = PrefsStore::Open(path, log.Fn());
      ASSERT_EQ(log.lines.size(), 1u);
      EXPECT_NE(log.lines[0].find("prefs: write-ahead log " + path + "-wal is damaged"), std::string::npos);
      EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
      EXPECT_NE(log.lines[0].find("moved it to " + path + "-wal.damaged-1"), std::string::npos) << log.lines[0];
      EXPECT_EQ(ReadBytes(path + "-wal.damaged-1"), wal);
      EXPECT_EQ(store->GetInt("Coin"), c.coin);
      EXPECT_EQ(store->GetInt("best"), c.best);
      EXPECT_TRUE(store->writable());
      store->SetInt("Coin", 7);
    }
    // The next start finds a sound store and the damaged log still beside it.
    auto again = PrefsStore::Open(path, log.Fn());
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(again->GetInt("Coin"), 7);
    EXPECT_EQ(ReadBytes(path + "-wal.damaged-1"), wal);
  }
}

TEST(PrefsWal, ALastFrameCutShortIsLeftToSqlite) {
  // A kill between a frame's header and its page, in reused space, leaves the last frame failing:
  // that commit never returned. SQLite drops it; there is nothing to report.
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  KilledSession(path);
  std::string wal = ReadBytes(path + "-wal");
  wal[wal.size() - 100] ^= 1;
  WriteBytes(path + "-wal", wal);
  EXPECT_FALSE(CheckWal(wal).damaged);
  LogLines log;
  auto store = PrefsStore::Open(path, log.Fn());
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
  EXPECT_EQ(store->GetInt("Coin"), 250);
  EXPECT_EQ(store->GetInt("best"), 3);
}

TEST(PrefsWal, ACheckpointLeavesNothingInTheLog) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  KilledSession(path, /*checkpoint=*/true);
  EXPECT_TRUE(!Exists(path + "-wal") || ReadBytes(path + "-wal").empty());
  // So a damaged log can no longer cost anything: there is none.
  LogLines log;
  auto store = PrefsStore::Open(path, log.Fn());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(store->GetInt("Coin"), 201);
}

TEST(PrefsWal, FramesOfAnEarlierGenerationAfterTheCurrentOnesAreNoDamage) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  KilledSession(path);
  std::string wal = ReadBytes(path + "-wal");
  const size_t frame = kFrameHeader + PageSize(wal);
  // A log restarted after a checkpoint: new salts on the first frames, old frames after.
  std::string old = wal.substr(kHeader + frame);
  for (size_t at = 0; at + frame <= old.size(); at += frame) old[at + 8] ^= 0x55;
  std::string reused = wal.substr(0, kHeader + frame) + old;
  const WalCheck c = CheckWal(reused);
  EXPECT_FALSE(c.damaged) << c.what;
  EXPECT_EQ(c.frames, 1);
}

}  // namespace
}  // namespace ql
