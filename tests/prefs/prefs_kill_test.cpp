// A writer process killed at random moments must never lose a write that returned.
// The writer reports each finished write through a pipe; every new writer first reports
// what it found on opening, which must include everything reported before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "prefs_test_support.h"

namespace ql {
namespace {

using testing::ListDir;
using testing::LogLines;
using testing::TempDir;

struct Message {
  enum Kind : int32_t { kOpened, kWrote, kFailed };
  int32_t kind;
  int32_t counter;
  int32_t score4;   // "score" times 4, so it stays an exact integer
  int32_t maxSlot;  // the highest of the slot keys
};
static_assert(sizeof(Message) <= PIPE_BUF, "each message must reach the pipe whole");

constexpr const char* kSlots[] = {"slot0", "slot1", "slot2", "slot3"};

[[noreturn]] void RunWriter(const std::string& path, int fd) {
  bool logged = false;
  auto store = PrefsStore::Open(path, [&](const std::string&) { logged = true; });
  auto send = [fd](Message m) {
    if (write(fd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) _exit(4);
  };
  if (logged || !store->writable()) {
    send({Message::kFailed, 0, 0, 0});
    _exit(3);
  }
  const int32_t counter = store->GetInt("counter");
  int32_t maxSlot = 0;
  for (const char* slot : kSlots) maxSlot = std::max(maxSlot, store->GetInt(slot));
  send({Message::kOpened, counter, static_cast<int32_t>(store->GetFloat("score") * 4), maxSlot});
  for (int32_t v = counter + 1;; ++v) {
    store->SetInt("counter", v);
    store->SetFloat("score", static_cast<float>(v) * 0.25f);
    store->SetInt(kSlots[v % 4], v);
    if (logged) {
      send({Message::kFailed, v, 0, 0});
      _exit(3);
    }
    send({Message::kWrote, v, 0, 0});
  }
}

// Reads messages until `fd` reaches end of file, or only the first one when `justOne`.
void ReadMessages(int fd, bool justOne, std::vector<Message>* messages) {
  std::string bytes;
  char buf[8192];
  for (ssize_t n; (n = read(fd, buf, justOne ? sizeof(Message) - bytes.size() : sizeof buf)) > 0;) {
    bytes.append(buf, static_cast<size_t>(n));
    if (justOne && bytes.size() == sizeof(Message)) break;
  }
  for (size_t at = 0; at + sizeof(Message) <= bytes.size(); at += sizeof(Message)) {
    Message m;
    std::memcpy(&m, bytes.data() + at, sizeof m);
    messages->push_back(m);
  }
}

TEST(PrefsKillTest, KeepsEveryReturnedWrite) {
  constexpr int kRounds = 200;
  // Even rounds count from the fork, so kills also land while opening (and recovering the
  // WAL); odd rounds count from the writer's first returned write, so they land while writing
  // however slow the machine is.
  constexpr int kMaxDelayUs = 4000;
  TempDir dir;
  const std::string path = dir.File("prefs.db");
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(0, kMaxDelayUs);

  int32_t reported = 0;  // the last value whose three writes returned
  int32_t landed = 0;    // the highest counter known to be in the file
  int roundsThatWrote = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(path, fds[1]);
    }
    close(fds[1]);
    std::vector<Message> messages;
    if (round % 2 == 1) {
      // The first message is what the writer found on opening; wait past it to a write.
      size_t before;
      do {
        before = messages.size();
        ReadMessages(fds[0], /*justOne=*/true, &messages);
      } while (messages.size() > before && messages.back().kind == Message::kOpened);
    }
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ReadMessages(fds[0], /*justOne=*/false, &messages);
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer stopped by itself, status " << status;

    bool wrote = false;
    for (const Message& m : messages) {
      ASSERT_NE(m.kind, Message::kFailed) << "writer could not use the store";
      if (m.kind == Message::kOpened) {
        // Beyond what was known, at most the one write in flight at the kill may have landed.
        ASSERT_GE(m.counter, reported);
        ASSERT_LE(m.counter, landed + 1);
        landed = m.counter;
        ASSERT_GE(m.score4, reported);
        ASSERT_LE(m.score4, m.counter);
        ASSERT_GE(m.maxSlot, reported);
        ASSERT_LE(m.maxSlot, m.counter);
      } else {
        reported = landed = m.counter;
        wrote = true;
      }
    }
    roundsThatWrote += wrote;
  }
  // Every odd round waited for a write, so half the rounds at least are kills during writing.
  EXPECT_GE(roundsThatWrote, kRounds / 2);

  LogLines log;
  auto store = PrefsStore::Open(path, log.Fn());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_GE(store->GetInt("counter"), reported);
  EXPECT_LE(store->GetInt("counter"), landed + 1);
  EXPECT_GE(store->GetFloat("score") * 4, static_cast<float>(reported));
  store.reset();
  EXPECT_EQ(ListDir(dir.path()), std::vector<std::string>{"prefs.db"});
}

}  // namespace
}  // namespace ql
