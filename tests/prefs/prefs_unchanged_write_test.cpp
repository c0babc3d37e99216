// A write that changes nothing must not reach the file. Another connection's
// data_version moves exactly when some connection commits to the file.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace ql {
namespace {

using testing::LogLines;
using testing::TempDir;

// Performs one write at a time on a store while a second, read-only SQLite connection to the same
// file watches whether a commit arrives. The main test applies a case's setup to a fresh store,
// takes the baseline from the observer, does the write and compares again. The store's own
// commits() count must agree with what the observer saw. The last test repeats the idea with a
// value that the store loaded at open.
class Observer {
 public:
  // Without the create flag a missing file is an error, so the store has to be opened before its
  // observer.
  explicit Observer(const std::string& path) { sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr); }
  ~Observer() { sqlite3_close_v2(db_); }
  int64_t DataVersion() const {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &stmt, nullptr);
    // A failed open or prepare leaves stmt null, and stepping null yields an error code, so
    // failures come out as -1.
    const int64_t v = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return v;
  }

 private:
  sqlite3* db_ = nullptr;
};

using Action = std::function<void(PrefsStore&)>;

struct WriteCase {
  const char* name;
  Action before;
  Action write;
  bool reachesDisk;
};

// NaN is unequal to itself, so comparing floats with == would take a repeated NaN for a change.
const float kNan = std::bit_cast<float>(0x7fc00001u);

// Two cases pin down what counts as the same: int 0 and float 0.0f share 32 zero bits but differ
// in type, while 0.0f == -0.0f holds though the sign bit differs. Both must be written.
const WriteCase kCases[] = {
    {"same int", [](PrefsStore& s) { s.SetInt("k", 5); }, [](PrefsStore& s) { s.SetInt("k", 5); }, false},
    {"same float", [](PrefsStore& s) { s.SetFloat("k", 0.3f); }, [](PrefsStore& s) { s.SetFloat("k", 0.3f); }, false},
    {"same nan", [](PrefsStore& s) { s.SetFloat("k", kNan); }, [](PrefsStore& s) { s.SetFloat("k", kNan); }, false},
    {"deleting a missing key", [](PrefsStore&) {}, [](PrefsStore& s) { s.DeleteKey("k"); }, false},
    {"deleting twice", [](PrefsStore& s) { s.SetInt("k", 1), s.DeleteKey("k"); },
     [](PrefsStore& s) { s.DeleteKey("k"); }, false},
    {"new key", [](PrefsStore&) {}, [](PrefsStore& s) { s.SetInt("k", 0); }, true},
    {"other int", [](PrefsStore& s) { s.SetInt("k", 5); }, [](PrefsStore& s) { s.SetInt("k", 6); }, true},
    {"same bits, other type", [](PrefsStore& s) { s.SetInt("k", 0); }, [](PrefsStore& s) { s.SetFloat("k", 0.0f); },
     true},
    {"negative zero", [](PrefsStore& s) { s.SetFloat("k", 0.0f); }, [](PrefsStore& s) { s.SetFloat("k", -0.0f); },
     true},
    {"deleting a key", [](PrefsStore& s) { s.SetInt("k", 1); }, [](PrefsStore& s) { s.DeleteKey("k"); }, true},
};

TEST(PrefsUnchangedWriteTest, OnlyChangesReachTheFile) {
  for (const WriteCase& c : kCases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    LogLines log;
    const std::string path = dir.File("prefs.db");
    auto store = PrefsStore::Open(path, log.Fn());
    c.before(*store);
    // Created after the setup writes, so they are already part of the baseline. SQLite's
    // data_version values compare only within one connection, so both readings come from this
    // object.
    Observer observer(path);
    const int64_t before = observer.DataVersion();
    const uint64_t commits = store->commits();
    ASSERT_GE(before, 0);
    c.write(*store);
    EXPECT_EQ(observer.DataVersion() != before, c.reachesDisk);
    // commits() is what the web host watches to copy the file to the browser's storage.
    EXPECT_EQ(store->commits(), commits + (c.reachesDisk ? 1 : 0));
    EXPECT_TRUE(log.lines.empty());
  }
}

// Values loaded from the file count as known, not only those written in this run.
TEST(PrefsUnchangedWriteTest, ValuesReadAtOpenAreNotWrittenAgain) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  // The temporary store is destroyed at the end of this statement, so the next Open has to get the
  // value from the file.
  PrefsStore::Open(path)->SetFloat("volume", 0.8f);
  auto store = PrefsStore::Open(path);
  Observer observer(path);
  const int64_t before = observer.DataVersion();
  store->SetFloat("volume", 0.8f);
  EXPECT_EQ(observer.DataVersion(), before);
}

}  // namespace
}  // namespace ql
