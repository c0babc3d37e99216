// Scenes and templates as JSON files. A file is parsed and checked in full into a SceneFile
// before anything is built, so a bad file never leaves a half-built scene behind.
// The format is described in docs/scene-format.md.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/data/class_registry.h"

namespace ql {

// Scene trees (and templates) nested deeper than this are refused.
inline constexpr int kMaxSceneDepth = 32;
// A file with more objects than this is refused: the largest real scene has about 130, and each
// object costs memory and a share of every frame (overlapping colliders cost far more).
inline constexpr size_t kMaxSceneObjects = 10000;

// A field value with references still symbolic: objects by their index in the file, templates by name.
struct FieldValue {
  enum class Ref { None, Object, Template };
  Value value;
  Ref ref = Ref::None;
  int objectIndex = -1;
  std::string templateName;
};

struct ComponentDesc {
  const ClassInfo* info = nullptr;
  std::vector<std::pair<const FieldInfo*, std::vector<FieldValue>>> fields;  // arrays: all elements
};

struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  bool active = true;
  bool survives = false;
  Vec3 position{}, rotation{}, scale{1, 1, 1};
  int parent = -1;
  size_t childCount = 0;
  std::vector<ComponentDesc> components;
};

struct SceneFile {
  std::string path;
  std::vector<ObjectDesc> objects;     // parents before children
  std::vector<std::string> templates;  // every template a field names
};

// Parses a scene file (`{"objects": [...]}`) or a template file (`{"object": {...}}`).
// On failure returns nothing and sets `error` to one line naming the file, the object path and the field.
std::optional<SceneFile> ParseSceneFile(const std::string& path, const std::string& text, const ClassRegistry& registry,
                                        std::string* error);
std::optional<SceneFile> ReadSceneFile(const std::string& path, const ClassRegistry& registry, std::string* error);

// Builds the objects of a checked scene file into the live scene.
void BuildScene(Engine& engine, const SceneFile& scene);
// Builds a checked template file as the engine template `name`, in two steps so that templates
// may name each other (or themselves): first every template's objects, then every template's fields.
std::vector<Object*> CreateTemplateObjects(Engine& engine, const SceneFile& file, const std::string& name);
void ApplyTemplateFields(Engine& engine, const SceneFile& file, const std::vector<Object*>& made);

}  // namespace ql
