/*
 * Runs an AssetLibrary on a small data folder written to disk for each test and follows when files
 * are read, when templates reach the Engine and where failures are reported. The order is the same
 * throughout: Load reads the boot scene, Install makes the table's scenes known to the engine, and
 * LoadSceneNow reads and builds a scene on demand. ReadAheadOneScene may do the reading earlier,
 * but leaves installing templates and reporting failures to the load. The library is declared
 * before the engine in each test, so it is destroyed after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

#include "fixture_classes.h"
#include "platform/data/asset_library.h"

namespace ql::test {
namespace {

namespace fs = std::filesystem;

// A data folder: the boot scene names template "coin"; scene 1 names "ring", which names itself
// and "coin"; scene 2 names a template whose file is malformed.
class AssetFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("ql-assets-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was killed never reached TearDown, and a later process may get the same id, so
    // leftovers are cleared first.
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    // The file broken.json is itself well formed; the fault lies in the template it names, whose
    // speed of 1e9 is beyond the range of 0 to 100 that Gadget declares.
    const std::map<std::string, std::string> files = {
        {"scenes/table.json", R"({"0": "boot.json", "1": "game.json", "2": "broken.json"})"},
        {"scenes/boot.json", Scene("Boot", "coin")},
        {"scenes/game.json", Scene("Game", "ring")},
        {"scenes/broken.json", Scene("Broken", "bad")},
        {"templates/coin.json", R"({"object": {"name": "coin", "components": [{"class": "Plain"}]}})"},
        {"templates/ring.json", R"({"object": {"name": "ring", "components": [{"class": "Gadget", "spawn": "ring"}],
                                    "children": [{"name": "c", "components": [{"class": "Gadget", "spawn": "coin"}]}]}})"},
        {"templates/bad.json", R"({"object": {"name": "bad", "components": [{"class": "Gadget", "speed": 1e9}]}})"},
    };
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before a test reads it.
    for (const auto& [path, text] : files) std::ofstream(dir_ / path) << text;
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Scene(const std::string& name, const std::string& spawn) {
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"class": "Gadget", "spawn": ")" + spawn +
           "\"}]}]}";
  }
  // Gives null when the scene was not built, so callers assert on the result before they read its
  // spawn field.
  static Gadget* Named(Engine& e, const char* name) {
    Object* o = e.FindByName(name);
    return o ? o->Get<Gadget>() : nullptr;
  }
  fs::path dir_;
};

TEST_F(AssetFolder, AStartReadsTheBootSceneAndEachSceneIsReadWhenFirstLoaded) {
  AssetLibrary lib(dir_.string(), FixtureRegistry());
  std::string error;
  ASSERT_TRUE(lib.Load(&error)) << error;
  EXPECT_NE(lib.Scene(0), nullptr);
  EXPECT_EQ(lib.Scene(1), nullptr);
  EXPECT_EQ(lib.Scene(2), nullptr) << "a broken scene does not stop a start that does not need it";
  Engine e;
  lib.Install(e);
  // The engine knows scenes 1 and 2 by now although neither has been read.
  EXPECT_TRUE(e.HasScene(1) && e.HasScene(2));
  e.LoadSceneNow(0);
  ASSERT_NE(Named(e, "Boot"), nullptr);
  EXPECT_EQ(Named(e, "Boot")->spawn.get(), e.FindTemplate("coin"));
  EXPECT_EQ(e.FindTemplate("ring"), nullptr);

  e.LoadSceneNow(1);
  Object* ring = e.FindTemplate("ring");
  ASSERT_NE(ring, nullptr);
  ASSERT_NE(Named(e, "Game"), nullptr);
  EXPECT_EQ(Named(e, "Game")->spawn.get(), ring);
  // The reference must point to the template being made, so it can only be resolved once that
  // template exists.
  EXPECT_EQ(ring->Get<Gadget>()->spawn.get(), ring) << "a template may name itself";
  EXPECT_EQ(ring->child(0)->Get<Gadget>()->spawn.get(), e.FindTemplate("coin"))
      << "a template the boot scene installed already is named, not made again";
  EXPECT_TRUE(lib.loadError().empty());
}

TEST_F(AssetFolder, AFileThatFailsAtItsScenesLoadBuildsNothingAndSaysWhatCheckingAllSays) {
  std::string all;
  EXPECT_FALSE(AssetLibrary(dir_.string(), FixtureRegistry()).LoadAll(&all));
  // A result of 0 from rfind with a start of 0 means that the text begins with this prefix.
  EXPECT_EQ(all.rfind((dir_ / "templates/bad.json").string() + ": object \"bad\": field \"Gadget.speed\"", 0), 0u)
      << all;

  AssetLibrary lib(dir_.string(), FixtureRegistry());
  std::string error;
  ASSERT_TRUE(lib.Load(&error)) << error;
  Engine e;
  lib.Install(e);
  e.LoadSceneNow(0);
  e.LoadSceneNow(2);
  // The whole message must match, so checking the folder beforehand reports the same line that a
  // player's load would meet.
  EXPECT_EQ(lib.loadError(), all);
  // The boot scene's objects are gone as well, so a failed load leaves the engine empty and not in
  // the scene before.
  EXPECT_EQ(e.objectCount(), 0u) << "no half-built scene";
  EXPECT_EQ(lib.Scene(2), nullptr);
  EXPECT_EQ(e.FindTemplate("bad"), nullptr);
}

TEST_F(AssetFolder, ReadingAheadReadsEachSceneOnceAndLeavesAFailureToItsLoad) {
  AssetLibrary lib(dir_.string(), FixtureRegistry());
  std::string error;
  ASSERT_TRUE(lib.Load(&error)) << error;
  Engine e;
  lib.Install(e);
  int reads = 0;
  while (e.ReadAheadOneScene()) ++reads;
  // Scene 0 was read by Load and scene 2 fails, yet both count: the result says that a scene was
  // dealt with, not that it was read well.
  EXPECT_EQ(reads, 3) << "one call a scene of the table";
  EXPECT_NE(lib.Scene(1), nullptr);
  EXPECT_EQ(lib.Scene(2), nullptr);
  EXPECT_TRUE(lib.loadError().empty()) << "a failed read ahead is not the load's failure";
  EXPECT_EQ(e.FindTemplate("ring"), nullptr) << "read ahead, not installed";

  e.LoadSceneNow(1);
  ASSERT_NE(Named(e, "Game"), nullptr);
  EXPECT_EQ(Named(e, "Game")->spawn.get(), e.FindTemplate("ring"));
  e.LoadSceneNow(2);
  // The failure that reading ahead kept quiet about is reported now that the scene is really
  // wanted.
  EXPECT_EQ(lib.loadError().rfind((dir_ / "templates/bad.json").string() + ": ", 0), 0u) << lib.loadError();
  EXPECT_EQ(e.objectCount(), 0u);
}

}  // namespace
}  // namespace ql::test
