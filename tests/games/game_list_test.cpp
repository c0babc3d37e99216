// The places a game is listed in agree: a game left out of one of them fails here rather than
// losing its advert reward or its hub tile without a word.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/app_definition.h"
#include "platform/data/class_registry.h"
#include "round/round_controller.h"
#include "shell/admanager.h"
#include "shell/menu.h"

namespace quillop {
namespace {

// Gives the parsed root. A file that is absent or malformed makes parse throw, so the calling test
// fails here and never compares empty data.
nlohmann::json ReadAsset(const std::string& path) {
  std::ifstream in(std::string(QL_ASSETS) + "/" + path);
  return nlohmann::json::parse(in);
}

// Every GameFee's game in the hub scene, in file order.
void CollectHubTiles(const nlohmann::json& node, std::vector<std::string>& out) {
  // A GameFee node is recorded before its own values are searched. Arrays are walked in file order
  // but nlohmann::json sorts object keys, so tiles keep their file order when they are elements of
  // one array.
  if (node.is_object()) {
    if (node.value("class", "") == "GameFee") out.push_back(node.at("game").get<std::string>());
    for (const auto& [key, value] : node.items()) CollectHubTiles(value, out);
  } else if (node.is_array()) {
    for (const auto& value : node) CollectHubTiles(value, out);
  }
}

TEST(GameList, EveryRegisteredRoundControllerIsInTheRewardOrderAndNothingElse) {
  ql::ClassRegistry registry;
  MakeApp().registerClasses(registry);
  std::set<std::string> controllers;
  // Controllers are recognised by type: one instance of each class is created just for the cast
  // and lives only through this condition.
  for (const auto& info : registry.classes())
    if (dynamic_cast<RoundController*>(info->create().get())) controllers.insert(info->name);

  std::set<std::string> ordered;
  for (const char* name : RoundControllerOrder()) {
    // The set would hide a repeated name from the later checks, so a failed insert is reported
    // here.
    EXPECT_TRUE(ordered.insert(name).second) << name << " is in the reward order twice";
    EXPECT_TRUE(controllers.count(name)) << name << " is in the reward order but is no registered round controller";
  }
  for (const std::string& name : controllers)
    EXPECT_TRUE(ordered.count(name)) << name << " is missing from RoundControllerOrder() in shell/admanager.cpp";
}

TEST(GameList, HubTilesGameTableAndSceneTableAgree) {
  const nlohmann::json table = ReadAsset("scenes/table.json");
  std::vector<std::string> tiles;
  CollectHubTiles(ReadAsset("scenes/hub.json"), tiles);

  ql::ClassRegistry registry;
  MakeApp().registerClasses(registry);
  const ql::ClassInfo* menu = registry.Find("Menu");
  ASSERT_NE(menu, nullptr);

  std::vector<std::string> games;
  std::set<int> scenes;
  for (const GameEntry& game : GameTable()) {
    games.emplace_back(game.operation);
    EXPECT_TRUE(menu->HasOperation(game.operation)) << game.operation << " is no operation of Menu";
    EXPECT_TRUE(table.contains(std::to_string(game.scene)))
        << game.operation << ": scene " << game.scene << " is not in assets/scenes/table.json";
    EXPECT_GE(game.scene, 2) << game.operation << " opens the boot scene or the hub";
    EXPECT_TRUE(scenes.insert(game.scene).second) << game.operation << " shares scene " << game.scene;
  }
  // Vectors compare by position, so the same games in another order fail too.
  EXPECT_EQ(tiles, games) << "the hub's tiles (tools/scenes/catalogue.py) and GameTable() in shell/menu.cpp";
  // The two extra entries are the boot scene and the hub. The loop showed each game's scene to be
  // listed, distinct and at least 2, so three games need exactly five entries.
  EXPECT_EQ(table.size(), games.size() + 2) << "a scene in assets/scenes/table.json that no hub tile opens";
}

}  // namespace
}  // namespace quillop
