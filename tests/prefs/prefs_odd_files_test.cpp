// What can take the store's names besides a store: a pipe, a link to a device, a huge file, an
// empty store beside a log that holds its commits. None may stall the open, be read without end
// or be lost unsaid.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace ql {
namespace {

using testing::Exists;
using testing::ListDir;
using testing::LogLines;
using testing::ReadBytes;
using testing::RunInChild;
using testing::TempDir;
using testing::WriteBytes;

// Opens the store in a child that a hang cannot keep: the alarm ends it. Returns the log lines,
// one to a line, then "Coin=N writable=B", or what went wrong.
std::string OpenInChild(const std::string& path) {
  return RunInChild([&] {
    alarm(10);
    LogLines log;
    auto store = PrefsStore::Open(path, log.Fn());
    std::string out;
    for (const std::string& line : log.lines) out += line + "\n";
    store->SetInt("after", 1);
    return out + "Coin=" + std::to_string(store->GetInt("Coin")) + " writable=" + (store->writable() ? "1" : "0");
  });
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t at = 0, end; at < text.size(); at = end + 1) {
    end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

// A session that wrote its coins and was killed: never closed, so they are in the log alone.
void KilledSession(const std::string& path, bool checkpointFirst = false) {
  ASSERT_EQ(RunInChild([&] {
              PrefsStore* store = PrefsStore::Open(path).release();
              store->SetInt("Coin", 250);
              if (checkpointFirst) store->Checkpoint();
              store->SetInt("best", 3);
              store->SetInt("Coin", 201);
              return std::string();
            }),
            "");
}

TEST(PrefsOddFiles, WhatIsNoRegularFileIsSetAsideUnopened) {
  struct Case {
    const char* name;
    const char* file;  // which of the store's names
    std::function<void(const std::string& name)> make;
    const char* problem;
    int coin;  // what the store serves afterwards: a side file alone leaves the store as it was
  };
  const Case cases[] = {
      {"a pipe as the store", "prefs.db", [](const std::string& n) { mkfifo(n.c_str(), 0600); },
       "not a regular file (a pipe)", 0},
      {"the store linked to /dev/zero", "prefs.db",
       [](const std::string& n) { std::filesystem::create_symlink("/dev/zero", n); }, "not a regular file (a device)",
       0},
      {"a folder as the store", "prefs.db", [](const std::string& n) { std::filesystem::create_directory(n); },
       "not a regular file (a folder)", 0},
      {"a store of 64 MB and a byte", "prefs.db",
       [](const std::string& n) {
         WriteBytes(n, "");
         std::filesystem::resize_file(n, (uintmax_t{64} << 20) + 1);
       },
       "larger than 64 MB (67108865 bytes)", 0},
      {"a pipe as the log", "prefs.db-wal", [](const std::string& n) { mkfifo(n.c_str(), 0600); },
       "not a regular file (a pipe)", 40},
      {"the log linked to /dev/zero", "prefs.db-wal",
       [](const std::string& n) { std::filesystem::create_symlink("/dev/zero", n); }, "not a regular file (a device)",
       40},
      {"a pipe as the index", "prefs.db-shm", [](const std::string& n) { mkfifo(n.c_str(), 0600); },
       "not a regular file (a pipe)", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    PrefsStore::Open(path)->SetInt("Coin", 40);  // closed: all of it in the store file
    if (std::string(c.file) == "prefs.db") std::filesystem::remove(path);
    c.make(dir.File(c.file));

    const std::vector<std::string> out = Lines(OpenInChild(path));
    ASSERT_EQ(out.size(), 2u) << ::testing::PrintToString(out);
    EXPECT_NE(out[0].find(dir.File(c.file) + " "), std::string::npos) << out[0];
    EXPECT_NE(out[0].find(c.problem), std::string::npos) << out[0];
    EXPECT_NE(out[0].find(dir.File(c.file) + ".damaged-1"), std::string::npos) << out[0];
    EXPECT_EQ(out[1], "Coin=" + std::to_string(c.coin) + " writable=1");
    EXPECT_TRUE(Exists(dir.File(c.file) + ".damaged-1"));
    // The next start finds a sound store and says nothing.
    LogLines again;
    EXPECT_EQ(PrefsStore::Open(path, again.Fn())->GetInt("after"), 1);
    EXPECT_TRUE(again.lines.empty()) << again.lines[0];
  }
}

TEST(PrefsOddFiles, AnEmptyStoreIsRebuiltFromTheLogBesideIt) {
  // SQLite deletes a log beside a store of zero pages: the coins of a killed session with it.
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing ? "store file missing" : "store file of zero bytes");
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    KilledSession(path);
    const std::string wal = ReadBytes(path + "-wal");
    if (missing)
      std::filesystem::remove(path);
    else
      std::filesystem::resize_file(path, 0);

    LogLines log;
    auto store = PrefsStore::Open(path, log.Fn());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("is empty but its write-ahead log " + path + "-wal holds"), std::string::npos)
        << log.lines[0];
    EXPECT_NE(log.lines[0].find("moved it to " + path + "-wal.damaged-1 and rebuilt the store from its"),
              std::string::npos)
        << log.lines[0];
    EXPECT_EQ(store->GetInt("Coin"), 201);
    EXPECT_EQ(store->GetInt("best"), 3);
    EXPECT_TRUE(store->writable());
    EXPECT_EQ(ReadBytes(path + "-wal.damaged-1"), wal) << "the log is kept as it was";
    store->SetInt("after", 5);
    store.reset();
    LogLines again;
    store = PrefsStore::Open(path, again.Fn());
    EXPECT_TRUE(again.lines.empty()) << again.lines[0];
    EXPECT_EQ(store->GetInt("Coin"), 201);
    EXPECT_EQ(store->GetInt("after"), 5);
  }
}

TEST(PrefsOddFiles, ALogThatIsNotTheWholeStoreIsSetAsideAndSaidSo) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  KilledSession(path, /*checkpointFirst=*/true);  // the schema page went into the store file
  std::filesystem::resize_file(path, 0);
  const std::string wal = ReadBytes(path + "-wal");

  LogLines log;
  auto store = PrefsStore::Open(path, log.Fn());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("moved it to " + path + "-wal.damaged-1 and started empty (page 1 of the store is not"),
            std::string::npos)
      << log.lines[0];
  EXPECT_EQ(ReadBytes(path + "-wal.damaged-1"), wal);
  EXPECT_EQ(store->GetInt("Coin"), 0);
  EXPECT_TRUE(store->writable());
}

TEST(PrefsOddFiles, AnEmptyStoreBesideAnEmptyLogIsANewStore) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  WriteBytes(path, "");
  WriteBytes(path + "-wal", "");
  LogLines log;
  auto store = PrefsStore::Open(path, log.Fn());
  EXPECT_TRUE(log.lines.empty()) << log.lines[0];
  EXPECT_TRUE(store->writable());
  EXPECT_FALSE(Exists(path + "-wal.damaged-1"));
}

}  // namespace
}  // namespace ql
