// A store that cannot be written still answers reads, keeps this run's writes in memory
// and says so once. Tests run as root, where file modes do not bind, so the cases that
// depend on modes run in a child that has dropped to an unprivileged user.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace ql {
namespace {

using testing::Exists;
using testing::ListDir;
using testing::LogLines;
using testing::ReadBytes;
using testing::RunInChild;
using testing::RunUnprivileged;
using testing::TempDir;
using testing::WriteBytes;

struct Failures {
  std::string text;
  void Expect(bool ok, const std::string& what) {
    if (!ok) text += what + "\n";
  }
};

// Writes of every kind, several times: none may log again.
void WriteAFewTimes(PrefsStore& store, Failures& f) {
  for (int i = 1; i <= 3; ++i) {
    store.SetInt("level", 10 + i);
    store.SetFloat("volume", 0.25f * i);
    store.SetInt("new key", i);
    store.DeleteKey("new key");
  }
  f.Expect(store.GetInt("level") == 13, "level should read this run's write");
  f.Expect(store.GetFloat("volume") == 0.75f, "volume should read this run's write");
  f.Expect(!store.HasKey("new key"), "deleted key should be gone");
}

TEST(PrefsReadOnlyTest, UnreachablePathServesThisRunFromMemory) {
  TempDir dir;
  WriteBytes(dir.File("plain"), "not a folder");
  const struct {
    const char* name;
    std::string path;
  } cases[] = {
      {"parent is a regular file", dir.File("plain/prefs.db")},
      {"under /proc", "/proc/self/ql-prefs-test.db"},
      {"empty path", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogLines log;
    auto store = PrefsStore::Open(c.path, log.Fn());
    EXPECT_FALSE(store->writable());
    EXPECT_EQ(store->GetInt("level", -1), -1);
    Failures f;
    WriteAFewTimes(*store, f);
    EXPECT_EQ(f.text, "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("prefs: cannot write store " + c.path + " (", 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find("changes will not be kept"), std::string::npos) << log.lines[0];
  }
  EXPECT_EQ(ReadBytes(dir.File("plain")), "not a folder");
}

// Hands the folder and file to the unprivileged user, so that the modes are what stops it.
void GiveAway(const std::string& path, mode_t mode) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

TEST(PrefsReadOnlyTest, ReadOnlyFileOrFolderStillServesItsValues) {
  const struct {
    const char* name;
    mode_t fileMode;
    mode_t dirMode;
  } cases[] = {
      {"read-only file and folder", 0444, 0555},
      {"read-only file", 0444, 0755},
      {"read-only folder", 0644, 0555},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string path = dir.File("prefs.db");
    {
      auto store = PrefsStore::Open(path);
      store->SetInt("level", 4);
      store->SetFloat("volume", 0.5f);
    }
    GiveAway(path, c.fileMode);
    GiveAway(dir.path(), c.dirMode);

    const std::string result = RunUnprivileged([&] {
      if (access(dir.path().c_str(), X_OK) != 0) return std::string("skip: temp folder unreachable once unprivileged");
      Failures f;
      LogLines log;
      auto store = PrefsStore::Open(path, log.Fn());
      f.Expect(!store->writable(), "writable() should be false");
      f.Expect(store->GetInt("level") == 4, "level should read 4, got " + std::to_string(store->GetInt("level")));
      f.Expect(store->GetFloat("volume") == 0.5f, "volume should read 0.5");
      WriteAFewTimes(*store, f);
      f.Expect(log.lines.size() == 1, "want one log line, got " + std::to_string(log.lines.size()));
      for (const std::string& line : log.lines) {
        f.Expect(line.rfind("prefs: cannot write store " + path, 0) == 0, "unexpected line: " + line);
      }
      return f.text;
    });
    if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
    EXPECT_EQ(result, "");

    chmod(dir.path().c_str(), 0755);
    chmod(path.c_str(), 0644);
    // A reader may leave empty -wal/-shm files behind; nothing may be moved aside.
    for (const std::string& name : ListDir(dir.path())) EXPECT_EQ(name.find(".damaged"), std::string::npos) << name;
    EXPECT_EQ(PrefsStore::Open(path)->GetInt("level"), 4) << "writes of the read-only run must not land";
  }
}

TEST(PrefsReadOnlyTest, DamagedFileThatCannotBeMovedIsLeftAlone) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  const std::string garbage(2000, '\x5a');
  WriteBytes(path, garbage);
  GiveAway(path, 0644);
  GiveAway(dir.path(), 0555);

  const std::string result = RunUnprivileged([&] {
    if (access(dir.path().c_str(), X_OK) != 0) return std::string("skip: temp folder unreachable once unprivileged");
    Failures f;
    LogLines log;
    auto store = PrefsStore::Open(path, log.Fn());
    f.Expect(!store->writable(), "writable() should be false");
    WriteAFewTimes(*store, f);
    f.Expect(log.lines.size() == 1, "want one log line, got " + std::to_string(log.lines.size()));
    for (const std::string& line : log.lines) {
      f.Expect(
          line.find("was damaged") != std::string::npos && line.find("could not be moved aside") != std::string::npos,
          "unexpected line: " + line);
    }
    return f.text;
  });
  if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
  EXPECT_EQ(result, "");
  EXPECT_EQ(ReadBytes(path), garbage);
  EXPECT_FALSE(Exists(path + ".damaged-1"));
}

// The disk filling up mid-run (here: a file size limit) turns the store into a memory
// store with one line, and the file keeps what was committed before.
TEST(PrefsReadOnlyTest, WritesFailingMidRunAreReportedOnce) {
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  const std::string result = RunInChild([&] {
    Failures f;
    LogLines log;
    auto store = PrefsStore::Open(path, log.Fn());
    store->SetInt("score", 0);
    signal(SIGXFSZ, SIG_IGN);  // a failed write() then returns EFBIG instead of killing us
    const rlimit limit = {64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("skip: cannot limit file size");
    for (int i = 1; i <= 200; ++i) store->SetInt("score", i);
    f.Expect(!store->writable(), "writable() should be false after the disk refused writes");
    f.Expect(store->GetInt("score") == 200, "memory should hold the last write");
    f.Expect(log.lines.size() == 1, "want one log line, got " + std::to_string(log.lines.size()));
    for (const std::string& line : log.lines) {
      f.Expect(line.rfind("prefs: cannot write store " + path + " (", 0) == 0, "unexpected line: " + line);
    }
    return f.text;
  });
  if (result.rfind("skip:", 0) == 0) GTEST_SKIP() << result;
  EXPECT_EQ(result, "");

  LogLines log;
  auto store = PrefsStore::Open(path, log.Fn());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(store->writable());
  EXPECT_GT(store->GetInt("score"), 0);
  EXPECT_LT(store->GetInt("score"), 200);
}

}  // namespace
}  // namespace ql
