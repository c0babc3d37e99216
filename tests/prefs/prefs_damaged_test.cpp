// A damaged file is kept aside, never deleted, and the app starts on an empty store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/printable.h"
#include "platform/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace ql {
namespace {

using testing::Exists;
using testing::ListDir;
using testing::LogLines;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Opens PrefsStore on files that are damaged, missing or empty and checks what it leaves on disk
// and in the log. Small helpers write each kind of damage, from plain garbage to readable SQLite
// files whose table or rows do not fit, and DamageCases lists them. The main test takes every case
// down the same path: damage, remember the bytes, open, compare the files moved aside, write a
// value and open again. The other tests cover the choice of the aside name and the files that
// count as a new store.
void RawSql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The same n always gives the same bytes (7, 138, 18 and so on), so a test can build them again to
// compare.
std::string Garbage(size_t n) {
  std::string bytes;
  for (size_t i = 0; i < n; ++i) bytes += static_cast<char>((i * 131 + 7) % 251);
  return bytes;
}

// A real store big enough to span many pages, closed so everything is in the main file.
void MakeStore(const std::string& path) {
  auto store = PrefsStore::Open(path);
  for (int i = 0; i < 2000; ++i) store->SetInt("key" + std::to_string(i), i);
}

void Truncate(const std::string& path, uintmax_t size) { std::filesystem::resize_file(path, size); }

void OverwritePage(const std::string& path, int page) {
  std::string bytes = ReadBytes(path);
  // Pages count from 1 and are taken as 4096 bytes. Page 2 is filled from 4104 up to 8104, so the
  // damage stays inside that page and the file's header on page 1 is left whole.
  const size_t at = static_cast<size_t>(page - 1) * 4096 + 8;
  ASSERT_LT(at + 4000, bytes.size());
  bytes.replace(at, 4000, std::string(4000, '\xab'));
  WriteBytes(path, bytes);
}

// Shared by the cases whose fault is in a row and not in the table's shape.
constexpr const char* kPrefsTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, ival INTEGER, fval REAL);";

struct DamageCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  bool withSideFiles = false;
};

const std::vector<DamageCase>& DamageCases() {
  static const std::vector<DamageCase> cases = {
      {"garbage bytes", [](const std::string& p) { WriteBytes(p, Garbage(3000)); }},
      // SQLite alone would take this for an empty database and overwrite it.
      {"a single byte", [](const std::string& p) { WriteBytes(p, "x"); }},
      {"cut inside the header",
       [](const std::string& p) {
         MakeStore(p);
         // SQLite's header takes 100 bytes, so 60 keep its opening signature but lose the end of
         // the header.
         Truncate(p, 60);
       }},
      {"truncated database",
       [](const std::string& p) {
         MakeStore(p);
         Truncate(p, std::filesystem::file_size(p) / 2);
       }},
      {"overwritten page",
       [](const std::string& p) {
         MakeStore(p);
         OverwritePage(p, 2);
       }},
      {"foreign database",
       [](const std::string& p) { RawSql(p, "CREATE TABLE scores(a); INSERT INTO scores VALUES(1);"); }},
      {"prefs table of another shape",
       [](const std::string& p) { RawSql(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"); }},
      {"key not the primary key",
       [](const std::string& p) { RawSql(p, "CREATE TABLE prefs(key TEXT, kind INTEGER, ival INTEGER, fval REAL);"); }},
      {"row of unknown kind",
       [](const std::string& p) {
         RawSql(p, (std::string(kPrefsTable) + "INSERT INTO prefs VALUES('a', 7, 1, NULL);").c_str());
       }},
      {"int out of range",
       [](const std::string& p) {
         // This is 2 to the power 32: its low 32 bits are zero, so a plain narrowing to int32_t
         // would turn it into a believable 0.
         RawSql(p, (std::string(kPrefsTable) + "INSERT INTO prefs VALUES('a', 0, 4294967296, NULL);").c_str());
       }},
      // The key's bytes reach the log line: a stray 0xff and a newline are shown escaped.
      {"blob key of stray bytes",
       [](const std::string& p) {
         // A blob stays a blob in a TEXT column; these bytes are A, 0xff, a newline and B.
         RawSql(p, (std::string(kPrefsTable) + "INSERT INTO prefs VALUES(x'41ff0a42', 0, 1, NULL);").c_str());
       }},
      {"garbage with side files",
       [](const std::string& p) {
         // Three different lengths, so side files put under each other's names would show in the
         // comparison.
         WriteBytes(p, Garbage(5000));
         WriteBytes(p + "-wal", Garbage(700));
         WriteBytes(p + "-shm", Garbage(300));
       },
       true},
  };
  return cases;
}

TEST(PrefsDamagedTest, MovesTheFileAsideAndStartsEmpty) {
  for (const DamageCase& c : DamageCases()) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    const std::string aside = path + ".damaged-1";
    c.make(path);
    const std::vector<const char*> suffixes =
        c.withSideFiles ? std::vector<const char*>{"", "-wal", "-shm"} : std::vector<const char*>{""};
    std::vector<std::string> before;
    // Must be read before the open, which moves these files away.
    for (const char* s : suffixes) before.push_back(ReadBytes(path + s));

    LogLines log;
    auto store = PrefsStore::Open(path, log.Fn());
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    EXPECT_NE(line.find("was damaged"), std::string::npos) << line;
    // The space after the path matters: the aside name begins with the same path and would match
    // without it.
    EXPECT_NE(line.find(path + " "), std::string::npos) << line;
    EXPECT_NE(line.find(aside), std::string::npos) << line;
    EXPECT_FALSE(HasUnsafeText(line)) << line;
    for (size_t i = 0; i < suffixes.size(); ++i) {
      // A plain == inside EXPECT_TRUE keeps the raw bytes out of the failure message.
      EXPECT_TRUE(ReadBytes(aside + suffixes[i]) == before[i])
          << "aside" << suffixes[i] << " differs from the damaged file";
    }

    EXPECT_TRUE(store->writable());
    int keys = 0;
    store->ForEach([&](const std::string&, bool, int32_t, float) { ++keys; });
    EXPECT_EQ(keys, 0);
    store->SetInt("after", 11);
    // Closed first, so the next open works from what reached the disk.
    store.reset();

    LogLines again;
    store = PrefsStore::Open(path, again.Fn());
    EXPECT_TRUE(again.lines.empty());
    EXPECT_EQ(store->GetInt("after"), 11);
    store.reset();
    // The whole folder is compared, so a leftover side file or a second aside copy fails. The sort
    // is needed because suffixes puts -wal before -shm.
    std::vector<std::string> expected = {"prefs.db"};
    for (const char* s : suffixes) expected.push_back(std::string("prefs.db.damaged-1") + s);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ListDir(dir.path()), expected);
  }
}

TEST(PrefsDamagedTest, TakesTheFirstFreeAsideName) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  WriteBytes(path + ".damaged-1", "older");
  WriteBytes(path + ".damaged-2-wal", "older wal");  // its main file is gone, but the name is still taken
  WriteBytes(path, Garbage(100));

  LogLines log;
  auto store = PrefsStore::Open(path, log.Fn());
  ASSERT_EQ(log.lines.size(), 1u);
  // Number 1 is taken by a main file and number 2 by a side file alone, so 3 is the first free
  // one.
  EXPECT_NE(log.lines[0].find(path + ".damaged-3"), std::string::npos) << log.lines[0];
  EXPECT_EQ(ReadBytes(path + ".damaged-3"), Garbage(100));
  EXPECT_EQ(ReadBytes(path + ".damaged-1"), "older");
  EXPECT_EQ(ReadBytes(path + ".damaged-2-wal"), "older wal");
}

TEST(PrefsDamagedTest, MissingOrEmptyFileIsANewStore) {
  const struct {
    const char* name;
    bool createEmpty;
  } cases[] = {{"missing", false}, {"zero length", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    // Zero bytes count as a new store, while the single byte in DamageCases counts as damage.
    if (c.createEmpty) WriteBytes(path, "");
    LogLines log;
    auto store = PrefsStore::Open(path, log.Fn());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(store->writable());
    store->SetInt("k", 3);
    store.reset();
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("k"), 3);
    EXPECT_FALSE(Exists(path + ".damaged-1"));
  }
}

}  // namespace
}  // namespace ql
