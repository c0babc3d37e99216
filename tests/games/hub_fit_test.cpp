// The hub on every portrait screen from 9:21 to 3:4, under the docked banner: every tile, the
// wallet, the level meter and the buttons lie whole inside the safe area and apart from each
// other.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_definition.h"
#include "platform/host/runtime.h"
#include "platform/ui/ui.h"

namespace quillop::test {
namespace {

// Boots the whole app once per screen size with its own runtime, runs frames until scene 1 is
// active and has settled, then flattens the canvas into named rectangles. Each rectangle is
// checked against the safe area and against every other one, so the frames must run before
// anything is measured.
struct Part {
  std::string name;
  ql::Rect rect;
};

// The comparisons are strict, so parts that only share an edge pass: spans 0 to 10 and 10 to 20 do
// not overlap, since 10 < 10 is false.
bool Overlap(const ql::Rect& a, const ql::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

bool Inside(const ql::Rect& r, const ql::Rect& area) {
  constexpr float kSlack = 0.5f;  // rounding at the edges
  return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.xMax() <= area.xMax() + kSlack &&
         r.yMax() <= area.yMax() + kSlack;
}

// The hub's parts that must stand apart, as the canvas lays them out.
std::vector<Part> HubParts(ql::Engine& engine, const ql::Screen& screen) {
  ql::CanvasWalk walk;
  std::vector<ql::UiNode> nodes;
  walk.Collect(engine, screen, nodes);
  std::vector<Part> parts;
  for (const ql::UiNode& n : nodes) {
    const ql::Object* parent = n.object->parent();
    if (!parent) continue;
    const std::string& name = n.object->name();
    // Only direct children are matched, so whatever is nested inside a tile is not taken for a
    // part overlapping it.
    const bool tile = parent->name() == "Games";
    const bool top =
        parent->name() == "Safe" && (name == "Title" || name == "Wallet" || name == "Level" || name == "LevelHint" ||
                                     name == "CoinGift" || name == "Settings" || name == "Share");
    if (tile || top) parts.push_back({name, n.rect});
  }
  return parts;
}

TEST(HubFit, EveryPartIsWholeAndApartFrom921To34) {
  struct Size {
    int w, h;
  } sizes[] = {{1080, 2520}, {1080, 2340}, {1080, 1920}, {720, 1280}, {1440, 2160}, {1200, 1600}, {1536, 2048}};
  for (const Size& s : sizes) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    auto dir = std::filesystem::temp_directory_path() / ("ql-hubfit-" + std::to_string(::getpid()));
    // The path is the same for every size in this process, so clearing it keeps one size's saved
    // data from reaching the next.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    ql::RuntimeConfig config;
    config.assetsDir = QL_ASSETS;
    config.dataDir = dir.string();
    config.width = s.w;
    config.height = s.h;
    {
      // The inner scope destroys the runtime before its data directory is removed.
      ql::Runtime rt(config);
      std::string error;
      ASSERT_TRUE(rt.Init(MakeApp(), &error)) << error;
      rt.Launch();
      // Waits at most 180 frames, three seconds of app time; the assertion after it turns a
      // timeout into a failure.
      for (int i = 0; i < 180 && rt.engine().activeScene() != 1; ++i) rt.Frame(1.0f / 60);
      ASSERT_EQ(rt.engine().activeScene(), 1);
      for (int i = 0; i < 30; ++i) rt.Frame(1.0f / 60);  // the banner docks
      const ql::Rect safe = rt.screen().safeArea();
      EXPECT_GT(rt.screen().bottomReserve(), 0) << "measured under the banner";
      std::vector<Part> parts = HubParts(rt.engine(), rt.screen());
      // Seven named parts and ten tiles; without the exact count, a renamed or missing part would
      // drop out of the checks unnoticed.
      ASSERT_EQ(parts.size(), 17u);
      for (size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].rect, safe)) << parts[i].name << " leaves the safe area";
        // Starting at i + 1 compares each pair once, 136 pairs for 17 parts, and never a part with
        // itself.
        for (size_t j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect)) << parts[i].name << " overlaps " << parts[j].name;
      }
    }
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace quillop::test
