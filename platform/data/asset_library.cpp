/*
 * Reads the scene table, scenes and templates from disk, keeps them by number and name, and builds
 * scenes in the engine from them. ReadTable drops what was read before and must come before
 * ReadScene, which takes the file name from the table; Load and LoadAll keep that order. Install
 * gives the engine two callbacks per scene that hold a pointer to this library, so it must outlive
 * them. Both go through ReadScene, which returns at once for a scene already held, so whichever
 * runs first does the reading.
 */
#include "platform/data/asset_library.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/data_file.h"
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
  // The cast is needed because isalnum is undefined for negative values, which bytes above 127
  // become where char is signed.
  for (char ch : name)
    if (!(isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-')) return false;
  return true;
}
}  // namespace

// Walks depth first and puts new files in `read`, not templates_, so that the caller can throw the
// whole batch away on failure.
bool AssetLibrary::ReadTemplate(const std::string& name, std::map<std::string, SceneFile>& read,
                                std::string* error) const {
  if (templates_.count(name) || read.count(name)) return true;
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
  // Copied out first, because the next line moves the file away.
  auto names = file->templates;
  // Entered before its own templates are read: if A names B and B names A, the second visit to A
  // stops at the check at the top and the recursion ends.
  read.emplace(name, std::move(*file));
  for (const auto& t : names)
    if (!ReadTemplate(t, read, error)) return false;
  return true;
}

// `number` must be in the table, or at() throws; the callers take it from table_ or ask InTable
// first.
bool AssetLibrary::ReadScene(int number, std::string* error) {
  if (scenes_.count(number)) return true;
  auto scene = ReadSceneFile(dir_ + "/scenes/" + table_.at(number), registry_, error);
  if (!scene) return false;
  // Kept only when every template reads too, so a failed scene leaves nothing half read.
  std::map<std::string, SceneFile> read;
  for (const auto& t : scene->templates)
    if (!ReadTemplate(t, read, error)) return false;
  // Moves the map nodes across without copying a file. ReadTemplate skipped names already held, so
  // no entry collides and stays behind.
  templates_.merge(read);
  scenes_.emplace(number, std::move(*scene));
  return true;
}

bool AssetLibrary::ReadTable(std::string* error) {
  scenes_.clear();
  templates_.clear();
  reached_.clear();
  table_.clear();
  std::string tablePath = dir_ + "/scenes/table.json";
  DataFileRead read = ReadDataFile(tablePath);
  if (!read.ok()) {
    *error = tablePath + ": " + (read.status == DataFileRead::Status::Refused ? read.problem : "cannot be read");
    return false;
  }
  nlohmann::json table;
  std::string problem;
  if (!ParseJsonText(read.bytes, &table, &problem)) {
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
      // stoi stops at the first character that is no digit: "12a" gives 12 with used at 2 of 3,
      // and is refused. Text without a number, or one too big for int, throws and leaves -1.
      if (used != it.key().size() || number < 0) number = -1;
    } catch (const std::exception&) {
    }
    std::string file = it.value().is_string() ? it.value().get<std::string>() : "";
    // "hub.json" gives the stem "hub". A value that is not a string, lacks the ending or is just
    // ".json" gives an empty stem, which ValidName refuses.
    std::string stem = file.size() > 5 && file.ends_with(".json") ? file.substr(0, file.size() - 5) : "";
    if (number < 0 || !ValidName(stem)) {
      *error = tablePath + ": entry \"" + Clipped(it.key()) +
               "\": expected a scene number and a file name such as \"hub.json\"";
      table_.clear();
      return false;
    }
    table_[number] = file;
  }
  return true;
}

bool AssetLibrary::Load(std::string* error) {
  if (!ReadTable(error)) return false;
  // A table without scene 0 is no failure: the load succeeds with no scene read.
  return !InTable(0) || ReadScene(0, error);
}

bool AssetLibrary::LoadAll(std::string* error) {
  if (!ReadTable(error)) return false;
  for (const auto& entry : table_)
    if (!ReadScene(entry.first, error)) return false;
  return true;
}

namespace {
// Room in the engine's lookups for what a file builds, by its counts.
void ReserveLookupsFor(Engine& engine, const SceneFile& file) {
  // Counts first so that each name, tag and type is reserved once with its total: three objects
  // sharing a tag make one call with 3.
  std::map<std::string_view, size_t> names, tags;
  std::map<std::type_index, size_t> types;
  for (const ObjectDesc& d : file.objects) {
    ++names[d.name];
    ++tags[d.tag];
    for (const ComponentDesc& c : d.components) ++types[c.info->type];
  }
  for (const auto& [name, n] : names) engine.ReserveNameLookup(name, n);
  for (const auto& [tag, n] : tags) engine.ReserveTagLookup(tag, n);
  for (const auto& [type, n] : types) engine.ReserveTypeLookup(type, n);
}
}  // namespace

void AssetLibrary::Install(Engine& engine) {
  for (const auto& entry : table_) {
    const int number = entry.first;
    engine.RegisterScene(
        number, [this, number](Engine& e) { Build(e, number); },
        [this, number, &engine] {
          std::string ignored;  // the load reads again and reports it
          if (!ReadScene(number, &ignored)) return;
          const SceneFile& scene = scenes_.at(number);
          ReserveLookupsFor(engine, scene);
          // Covers the templates the scene names itself, not those they name in turn. at() finds
          // each one, since ReadScene succeeds only with all of them held.
          for (const std::string& name : scene.templates) ReserveLookupsFor(engine, templates_.at(name));
        });
  }
}

void AssetLibrary::Build(Engine& engine, int number) {
  std::string error;
  if (!ReadScene(number, &error)) {
    // Keeps the first failure; later ones do not overwrite it.
    if (loadError_.empty()) loadError_ = error;
    return;
  }
  const SceneFile& scene = scenes_.at(number);
  InstallTemplates(engine, number);
  BuildScene(engine, scene);
}

void AssetLibrary::InstallTemplates(Engine& engine, int number) {
  // Every template the scene reaches, by name, found once per scene so that a reload allocates
  // nothing here.
  auto [it, isNew] = reached_.try_emplace(number);
  std::vector<std::string>& reached = it->second;
  if (isNew) {
    std::set<std::string> seen;
    // Holds pointers to the name lists inside scenes_ and templates_, whose map nodes stay put
    // while this runs. `seen` lets each template in once, so shared templates and cycles both come
    // to an end.
    std::vector<const std::vector<std::string>*> pending{&scenes_.at(number).templates};
    while (!pending.empty()) {
      const std::vector<std::string>* names = pending.back();
      pending.pop_back();
      for (const auto& name : *names)
        if (seen.insert(name).second) pending.push_back(&templates_.at(name).templates);
    }
    reached.assign(seen.begin(), seen.end());
  }
  // Objects first, then fields, since templates may name each other (or themselves).
  std::vector<std::pair<const SceneFile*, std::vector<Object*>>> built;
  for (const auto& name : reached) {
    // A template already in the engine, from another scene or an earlier load of this one, is not
    // created again.
    if (engine.FindTemplate(name)) continue;
    const SceneFile& file = templates_.at(name);
    built.emplace_back(&file, CreateTemplateObjects(engine, file, name));
  }
  for (auto& [file, made] : built) ApplyTemplateFields(engine, *file, made);
}

}  // namespace ql
