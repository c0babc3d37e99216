// The app's data: the scene table (assets/scenes/table.json), every scene and every template a
// scene or template names. A start reads the table and the boot scene (scene 0) with its
// templates; every other scene's file and templates are read and checked in full when that scene
// is first loaded, so a start does not parse files it may never need. LoadAll reads and checks
// everything at once, for `quillop --check-assets` and the tests.
#pragma once

#include <map>
#include <string>

#include "platform/data/scene_file.h"

namespace ql {

class AssetLibrary {
 public:
  explicit AssetLibrary(std::string assetsDir, const ClassRegistry& registry = ClassRegistry::Global());

  // Reads the table and scene 0 with its templates; on failure `error` holds one line.
  bool Load(std::string* error);
  // Reads and checks the table, every scene and every template; on failure `error` holds one line.
  bool LoadAll(std::string* error);
  // Registers every scene of the table with the engine, with a reader that reads its files ahead
  // (Engine::ReadAheadOneScene). A scene's templates go into the engine when it is first loaded;
  // a scene whose files fail to read then builds nothing and leaves its line in loadError().
  void Install(Engine& engine);

  // The first failure of a scene read at its load; empty while there is none.
  const std::string& loadError() const { return loadError_; }
  const std::string& assetsDir() const { return dir_; }
  // Scenes read so far.
  const std::map<int, SceneFile>& scenes() const { return scenes_; }
  const SceneFile* Scene(int number) const;
  bool InTable(int number) const { return table_.count(number) != 0; }
  size_t templateCount() const { return templates_.size(); }

 private:
  bool ReadTable(std::string* error);
  // Reads scene `number` and every template it names, directly or not; all or nothing.
  bool ReadScene(int number, std::string* error);
  bool ReadTemplate(const std::string& name, std::map<std::string, SceneFile>& read, std::string* error) const;
  void Build(Engine& engine, int number);
  void InstallTemplates(Engine& engine, int number);

  std::string dir_;
  const ClassRegistry& registry_;
  std::map<int, std::string> table_;  // scene number to file name
  std::map<int, SceneFile> scenes_;
  std::map<int, std::vector<std::string>> reached_;  // the templates each scene reaches
  std::map<std::string, SceneFile> templates_;
  std::string loadError_;
};

}  // namespace ql
