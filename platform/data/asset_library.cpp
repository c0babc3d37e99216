#include "platform/data/asset_library.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/printable.h"
#include "platform/data/json_text.h"

namespace ql {

AssetLibrary::AssetLibrary(std::string assetsDir, const ClassRegistry& registry)
    : dir_(std::move(assetsDir)), registry_(registry) {}

const SceneFile* AssetLibrary::Scene(int number) const {
  auto it = scenes_.find(number);
  return it == scenes_.end() ? nullptr : &it->second;
}

namespace {
bool ValidName(const std::string& name) {
  // Names become file names: keep them to plain words so data cannot point outside assets/.
  if (name.empty() || name.size() > 64) return false;
  for (char ch : name)
    if (!(isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-')) return false;
  return true;
}
}  // namespace

bool AssetLibrary::LoadTemplate(const std::string& name, std::string* error) {
  if (templates_.count(name)) return true;
  if (!ValidName(name)) {
    *error = dir_ + "/templates: template name \"" + Clipped(name) + "\" may use only letters, digits, '_' and '-'";
    return false;
  }
  auto file = ReadSceneFile(dir_ + "/templates/" + name + ".json", registry_, error);
  if (!file) return false;
  if (file->objects.empty() || std::count_if(file->objects.begin(), file->objects.end(),
                                             [](const ObjectDesc& o) { return o.parent < 0; }) != 1) {
    *error = file->path + ": a template holds exactly one root \"object\"";
    return false;
  }
  auto names = file->templates;
  templates_.emplace(name, std::move(*file));
  for (const auto& t : names)
    if (!LoadTemplate(t, error)) return false;
  return true;
}

bool AssetLibrary::Load(std::string* error) {
  scenes_.clear();
  templates_.clear();
  std::string tablePath = dir_ + "/scenes/table.json";
  std::ifstream in(tablePath, std::ios::binary);
  if (!in) {
    *error = tablePath + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json table;
  std::string problem;
  if (!ParseJsonText(text.str(), &table, &problem)) {
    *error = tablePath + ": " + problem;
    return false;
  }
  if (!table.is_object()) {
    *error = tablePath + ": expected an object mapping scene numbers to file names";
    return false;
  }
  for (auto it = table.begin(); it != table.end(); ++it) {
    int number = -1;
    try {
      size_t used = 0;
      number = std::stoi(it.key(), &used);
      if (used != it.key().size() || number < 0) number = -1;
    } catch (const std::exception&) {
    }
    std::string file = it.value().is_string() ? it.value().get<std::string>() : "";
    std::string stem = file.size() > 5 && file.ends_with(".json") ? file.substr(0, file.size() - 5) : "";
    if (number < 0 || !ValidName(stem)) {
      *error = tablePath + ": entry \"" + Clipped(it.key()) + "\": expected a scene number and a file name such as \"hub.json\"";
      return false;
    }
    auto scene = ReadSceneFile(dir_ + "/scenes/" + file, registry_, error);
    if (!scene) return false;
    for (const auto& t : scene->templates)
      if (!LoadTemplate(t, error)) return false;
    scenes_.emplace(number, std::move(*scene));
  }
  return true;
}

void AssetLibrary::Install(Engine& engine) const {
  std::vector<std::pair<const SceneFile*, std::vector<Object*>>> built;
  for (const auto& [name, file] : templates_)
    if (!engine.FindTemplate(name)) built.emplace_back(&file, CreateTemplateObjects(engine, file, name));
  for (auto& [file, made] : built) ApplyTemplateFields(engine, *file, made);
  for (const auto& [number, scene] : scenes_) {
    const SceneFile* s = &scene;
    engine.RegisterScene(number, [s](Engine& e) { BuildScene(e, *s); });
  }
}

}  // namespace ql
