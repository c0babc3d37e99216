// The app's data: the scene table (assets/scenes/table.json), every scene and every template a
// scene or template names. Everything is read and checked at start-up, so a bad file stops the
// start with its message instead of failing when a player opens that scene.
#pragma once

#include <map>
#include <string>

#include "platform/data/scene_file.h"

namespace ql {

class AssetLibrary {
 public:
  explicit AssetLibrary(std::string assetsDir, const ClassRegistry& registry = ClassRegistry::Global());

  // Reads and checks everything; on failure `error` holds one line and nothing was registered.
  bool Load(std::string* error);
  // Builds the templates into the engine and registers every scene with it.
  void Install(Engine& engine) const;

  const std::string& assetsDir() const { return dir_; }
  const std::map<int, SceneFile>& scenes() const { return scenes_; }
  const SceneFile* Scene(int number) const;

 private:
  bool LoadTemplate(const std::string& name, std::string* error);
  std::string dir_;
  const ClassRegistry& registry_;
  std::map<int, SceneFile> scenes_;
  std::map<std::string, SceneFile> templates_;
};

}  // namespace ql
