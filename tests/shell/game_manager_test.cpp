/*
 * Runs GameManager against a prefs store and compares its public fields with what the store holds:
 * the one-time grant of 250 coins, the coin count and the level meter. Each test builds an engine
 * with a store and a headless device first, because GameManager reads the store when it is added.
 * One test uses a database on disk, cuts copies of its write-ahead log after each commit and
 * starts again from every copy.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/prefs/prefs_store.h"
#include "shell/game_manager.h"

namespace quillop {
namespace {

// An engine with the services GameManager needs, and one GameManager object.
struct Fixture {
  // Declared before engine so that it is destroyed after it: the engine gets only a raw pointer to
  // this store.
  std::unique_ptr<ql::PrefsStore> prefs;
  ql::Engine engine;
  ql::HeadlessDevice* device;
  explicit Fixture(std::unique_ptr<ql::PrefsStore> store = ql::PrefsStore::InMemory()) : prefs(std::move(store)) {
    device = &static_cast<ql::HeadlessDevice&>(engine.AddSystem<ql::Device>(std::make_unique<ql::HeadlessDevice>()));
    engine.SetService(prefs.get());
  }
  GameManager& Make() { return engine.CreateObject("GameManager").Add<GameManager>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60);
  }
};

TEST(GameManager, FirstRunGrantsOnceAndLaterRunsReadTheStore) {
  Fixture f;
  GameManager& gm = f.Make();
  EXPECT_EQ(GameManager::singleton, &gm);
  EXPECT_EQ(gm.Coin, 250);
  EXPECT_EQ(f.prefs->GetInt("Firsttym"), 1);
  EXPECT_EQ(f.prefs->GetInt("Coin"), 250);
  EXPECT_EQ(gm.Level, 0.0f);

  Fixture second;
  // With the flag already 1 the grant is skipped, so the stored 40 must come back and not 250.
  second.prefs->SetInt("Firsttym", 1);
  second.prefs->SetInt("Coin", 40);
  second.prefs->SetFloat("Level", 3.25f);
  GameManager& again = second.Make();
  EXPECT_EQ(again.Coin, 40);
  EXPECT_EQ(again.Level, 3.25f);
}

// A folder of its own, removed with what it holds.
struct Folder {
  std::string path;
  Folder() {
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/ql-gm-XXXXXX";
    // mkdtemp writes the chosen name over the X's in place, so it needs the string's own buffer;
    // on failure path is empty.
    path = mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Where each commit in a write-ahead log ends: what a kill right after that commit leaves.
std::vector<size_t> CommitEnds(const std::string& wal) {
  std::vector<size_t> ends = {32};  // the header alone: killed before the first commit
  const auto* b = reinterpret_cast<const unsigned char*>(wal.data());
  auto big32 = [&](size_t at) {
    return size_t{b[at]} << 24 | size_t{b[at + 1]} << 16 | size_t{b[at + 2]} << 8 | b[at + 3];
  };
  // A frame is a 24-byte header and one page, whose size stands at byte 8 of the log. With
  // 4096-byte pages the first frame ends at 32 + 24 + 4096 = 4152.
  const size_t frame = 24 + big32(8);
  // The second header field is nonzero only on the frame that ends a commit, so frames inside a
  // commit are passed over. An incomplete last frame fails the bound.
  for (size_t at = 32; at + frame <= wal.size(); at += frame)
    if (big32(at + 4) != 0) ends.push_back(at + frame);
  return ends;
}

TEST(GameManager, AKillAnywhereInTheFirstStartKeepsTheGrant) {
  // The first start on a real store, left open: its commits are all still in the log.
  Folder first;
  std::string db, wal;
  {
    Fixture f(ql::PrefsStore::Open(first.path + "/prefs.db"));
    f.Make();
    // Both files are read while f is still open, because SQLite normally deletes the log when the
    // last connection closes.
    db = ReadAll(first.path + "/prefs.db");
    wal = ReadAll(first.path + "/prefs.db-wal");
  }
  const std::vector<size_t> ends = CommitEnds(wal);
  ASSERT_GE(ends.size(), 3u) << "the log holds the schema and the grant";
  for (size_t end : ends) {
    SCOPED_TRACE("killed after byte " + std::to_string(end) + " of the log");
    Folder killed;
    std::ofstream(killed.path + "/prefs.db", std::ios::binary) << db;
    std::ofstream(killed.path + "/prefs.db-wal", std::ios::binary) << wal.substr(0, end);
    Fixture next(ql::PrefsStore::Open(killed.path + "/prefs.db"));
    GameManager& gm = next.Make();
    // A cut before the grant's commit makes this start grant the coins itself; a later cut reads
    // them back. The flag stored without the coins would fail here.
    EXPECT_EQ(gm.Coin, 250);
    EXPECT_EQ(next.prefs->GetInt("Coin"), 250);
    EXPECT_EQ(next.prefs->GetInt("Firsttym"), 1);
  }
}

TEST(GameManager, AddCoinStoresEveryChangeWithoutBounds) {
  Fixture f;
  GameManager& gm = f.Make();
  gm.AddCoin(-220);
  EXPECT_EQ(f.prefs->GetInt("Coin"), 30);
  gm.AddCoin(-50);
  EXPECT_EQ(gm.Coin, -20);
  EXPECT_EQ(f.prefs->GetInt("Coin"), -20);
}

TEST(GameManager, AddCoinSaturatesAtTheIntegerLimits) {
  Fixture f;
  GameManager& gm = f.Make();
  // This brings 250 to INT32_MAX - 5, so the next 10 would pass the limit by 5.
  gm.AddCoin(INT32_MAX - 250 - 5);
  gm.AddCoin(10);
  EXPECT_EQ(gm.Coin, INT32_MAX);
  gm.AddCoin(INT32_MAX);
  EXPECT_EQ(f.prefs->GetInt("Coin"), INT32_MAX);
  gm.AddCoin(-1);
  EXPECT_EQ(gm.Coin, INT32_MAX - 1);
  gm.Coin = INT32_MIN + 3;
  gm.AddCoin(INT32_MIN);
  EXPECT_EQ(f.prefs->GetInt("Coin"), INT32_MIN);
}

TEST(GameManager, ADuplicateRemovesItselfAndTheFirstSurvivesLoads) {
  Fixture f;
  // Each load of scene 0 runs this builder, so the second load creates another GameManager beside
  // the surviving one.
  f.engine.RegisterScene(0, [](ql::Engine& e) { e.CreateObject("GameManager").Add<GameManager>(); });
  f.engine.LoadSceneNow(0);
  GameManager* first = GameManager::singleton;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->object().survivesSceneLoad());
  f.engine.LoadScene(0);
  f.Frames(2);
  EXPECT_EQ(GameManager::singleton, first);
  EXPECT_EQ(f.engine.CountOfType(typeid(GameManager)), 1u);
}

TEST(GameManager, TheMeterFollowsTheNetworkAndIsSavedOnPauseResumeAndQuit) {
  Fixture f;
  GameManager& gm = f.Make();
  f.Frames(3600);  // 60 s with network
  EXPECT_NEAR(gm.Level, 1.0f, 0.002f);
  EXPECT_EQ(f.prefs->GetFloat("Level"), 0.0f) << "the meter is not stored every frame";
  f.engine.Pause(true);
  EXPECT_EQ(f.prefs->GetFloat("Level"), gm.Level);
  f.device->SetNetworkReachable(false);
  f.Frames(60);
  f.engine.Pause(false);
  EXPECT_EQ(f.prefs->GetFloat("Level"), gm.Level);
  float before = gm.Level;
  EXPECT_LT(before, 1.0f);
  gm.Level = 0;
  f.Frames(60);
  EXPECT_EQ(gm.Level, 0.0f) << "no network, no decay below 0";
  gm.Level = 3.25f;
  // No frame runs after the level is set, so only the save on quit can store 3.25.
  f.engine.Quit();
  EXPECT_EQ(f.prefs->GetFloat("Level"), 3.25f);
}

}  // namespace
}  // namespace quillop
