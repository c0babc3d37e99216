/*
 * Works in two stages: JSON text becomes a SceneFile of plain descriptions, and that becomes
 * engine objects. Parser walks the object tree depth first, filling the object list, a matching
 * list of paths and a list of references still to look up; ResolveRefs then turns those paths into
 * indices, which needs every object to be known. Inside the parser a failure is thrown, and
 * ParseSceneFile turns it into an empty result and an error line. Building also goes in passes:
 * objects and components first, then field values, then deactivation, so a field can point at an
 * object that stands later in the file.
 */
#include "platform/data/scene_file.h"

#include <cfloat>
#include <nlohmann/json.hpp>

#include "platform/core/data_file.h"
#include "platform/core/physical_limits.h"
#include "platform/core/printable.h"
#include "platform/data/json_text.h"

namespace ql {

namespace {

using json = nlohmann::json;

// Thrown by Context::Fail and caught in ParseSceneFile, so it ends the whole recursive walk at the
// first error without each level passing a status back.
struct ParseError {
  std::string message;
};

// Where a parse failure points: file, object path, field.
struct Context {
  // A reference, so copies of a Context are cheap in this part but must not outlive the path given
  // to ParseSceneFile.
  const std::string& file;
  std::string objectPath;
  std::string field;
  // Joins the parts that are set, giving for example `a.json: object "Canvas/Panel": field "tag":
  // expected a string`. It never returns, so callers use a value straight after its check.
  [[noreturn]] void Fail(const std::string& what) const {
    std::string m = file;
    if (!objectPath.empty()) m += ": object \"" + Clipped(objectPath) + "\"";
    if (!field.empty()) m += ": field \"" + Clipped(field) + "\"";
    throw ParseError{m + ": " + what};
  }
};

std::string RangeText(float lo, float hi) { return "[" + PhysicalText(lo) + ", " + PhysicalText(hi) + "]"; }

// Every number read lies within [lo, hi], which is never wider than a float's range.
float Number(const json& j, const Context& c, const char* what, float lo = -FLT_MAX, float hi = FLT_MAX) {
  // A marked huge number is stored as a string, so this test must come before is_number, which
  // would report it as the wrong type.
  if (auto huge = HugeNumberText(j)) c.Fail("number out of range: " + Clipped(*huge));
  if (!j.is_number()) c.Fail(std::string("expected a number for ") + what + ", got " + ShownJson(j));
  const double d = j.get<double>();
  // The comparison is made in double, before narrowing: 1e39 is a valid double but exceeds
  // FLT_MAX. The negated form also refuses NaN, for which both comparisons are false.
  if (!(d >= lo && d <= hi)) c.Fail("number out of range " + RangeText(lo, hi) + ": " + ShownJson(j));
  return static_cast<float>(d);
}

// Elements missing from the array keep their value from `fill`: [2, 3] gives z = 0 by default, but
// z = 1 when `fill` is {1, 1, 1}. `maxSize` must not exceed 3, since only three targets exist.
Vec3 Vector(const json& j, const Context& c, size_t minSize, size_t maxSize, Vec3 fill = {}, float lo = -FLT_MAX,
            float hi = FLT_MAX) {
  if (!j.is_array() || j.size() < minSize || j.size() > maxSize)
    c.Fail("expected a vector of " + std::to_string(minSize) +
           (maxSize > minSize ? " to " + std::to_string(maxSize) : std::string()) + " numbers, got " + ShownJson(j));
  Vec3 v = fill;
  float* out[3] = {&v.x, &v.y, &v.z};
  for (size_t i = 0; i < j.size(); ++i) *out[i] = Number(j[i], c, "a vector element", lo, hi);
  return v;
}

Color ParseColor(const json& j, const Context& c) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The sizes count the '#'. Checking that the rest is hex digits first means std::stoi below
    // cannot throw, or accept a sign or a space.
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
      // Reads two hex digits at `at` and scales them to 0..1: "#FF8000" gives 255/255 = 1, 128/255
      // = about 0.502 and 0, with alpha 1 as no fourth pair is present.
      auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
      return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
    c.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got " + ShownJson(j));
  }
  if (!j.is_array() || j.size() < 3 || j.size() > 4)
    c.Fail("expected a colour [r, g, b] or [r, g, b, a], got " + ShownJson(j));
  Color col;
  // The array form has no 0..1 limit: a channel takes any value in a float's range, while the hex
  // form cannot go above 1.
  col.r = Number(j[0], c, "a colour channel");
  col.g = Number(j[1], c, "a colour channel");
  col.b = Number(j[2], c, "a colour channel");
  col.a = j.size() == 4 ? Number(j[3], c, "a colour channel") : 1.0f;
  return col;
}

// Holds the state of one file's parse. `out.objects` and `paths` grow together, so index i means
// the same object in both; ResolveRefs depends on that.
struct Parser {
  const std::string& file;
  const ClassRegistry& registry;
  SceneFile out;
  // Object references are checked once every object is known.
  struct PendingRef {
    // Indices rather than pointers, because the vectors they lead into are still growing and may
    // move their elements.
    int object;
    size_t component, field, element;
    std::string target;
    // A copy of the context at the point of reading, so that a failed lookup after the walk still
    // names the object and field that held the reference.
    Context where;
  };
  std::vector<PendingRef> refs;
  std::vector<std::string> paths;

  // Converts one JSON value to the field's kind. The object, component, field and element indices
  // serve only to record where a pending object reference must be written back.
  FieldValue ScalarValue(const FieldInfo& f, const json& j, const Context& c, int objectIndex, size_t component,
                         size_t fieldIndex, size_t element) {
    FieldValue v;
    switch (f.kind) {
      case FieldKind::Int:
        if (auto huge = HugeNumberText(j)) c.Fail("integer out of range: " + Clipped(*huge));
        // A whole number written as 2.0 is a float to the JSON library and is refused here.
        // 3000000000 passes this test but fails the next, being above 2147483647.
        if (!j.is_number_integer()) c.Fail("expected an integer, got " + ShownJson(j));
        // An unsigned value above INT64_MAX would read as a negative int64.
        if (j.is_number_unsigned() ? j.get<uint64_t>() > INT32_MAX
                                   : j.get<int64_t>() < INT32_MIN || j.get<int64_t>() > INT32_MAX)
          c.Fail("integer out of range: " + ShownJson(j));
        v.value = static_cast<int32_t>(j.get<int64_t>());
        break;
      case FieldKind::Float:
        v.value = Number(j, c, "a float", f.min, f.max);
        break;
      case FieldKind::Bool:
        if (!j.is_boolean()) c.Fail("expected true or false, got " + ShownJson(j));
        v.value = j.get<bool>();
        break;
      case FieldKind::String:
        // 1e400 arrives as a marked string, so is_string alone would let a number into a text
        // field.
        if (!j.is_string() || HugeNumberText(j)) c.Fail("expected a string, got " + ShownJson(j));
        v.value = j.get<std::string>();
        break;
      case FieldKind::Vec2:
        v.value = Vector(j, c, 2, 2, {}, f.min, f.max).xy();
        break;
      case FieldKind::Vec3:
        v.value = Vector(j, c, 2, 3, {}, f.min, f.max);
        break;
      case FieldKind::Color:
        v.value = ParseColor(j, c);
        break;
      case FieldKind::Object:
      case FieldKind::Component:
        // Null means an empty reference. `ref` stays None, so nothing is queued for lookup and
        // ApplyFields sets the empty ObjectRef as an ordinary value.
        if (j.is_null()) {
          v.value = ObjectRef{};
          break;
        }
        if (!j.is_string()) c.Fail("expected an object path such as \"Canvas/Panel\", got " + ShownJson(j));
        // Only a placeholder: with `ref` set to Object, ApplyFields ignores `value` and uses
        // `objectIndex`, which ResolveRefs fills in.
        v.value = ObjectRef{};
        v.ref = FieldValue::Ref::Object;
        refs.push_back({objectIndex, component, fieldIndex, element, j.get<std::string>(), c});
        break;
      case FieldKind::Template:
        if (j.is_null()) {
          v.value = ObjectRef{};
          break;
        }
        if (!j.is_string()) c.Fail("expected a template name, got " + ShownJson(j));
        v.value = ObjectRef{};
        v.ref = FieldValue::Ref::Template;
        v.templateName = j.get<std::string>();
        // Lists each template name once, in the order first met. Whether such a template exists is
        // not checked during parsing; ApplyFields asks the engine for it by name.
        if (std::find(out.templates.begin(), out.templates.end(), v.templateName) == out.templates.end())
          out.templates.push_back(v.templateName);
        break;
    }
    return v;
  }

  void ParseComponent(const json& j, int objectIndex, Context c) {
    if (!j.is_object()) c.Fail("a component must be a JSON object, got " + ShownJson(j));
    auto cls = j.find("class");
    if (cls == j.end() || !cls->is_string()) c.Fail("a component needs a \"class\" name");
    const ClassInfo* info = registry.Find(cls->get<std::string>());
    if (!info) c.Fail("unknown class \"" + Clipped(cls->get<std::string>()) + "\"");
    ObjectDesc& o = out.objects[static_cast<size_t>(objectIndex)];
    // Added before its fields are read, because pending references record the component's index.
    o.components.push_back({info, {}});
    size_t componentIndex = o.components.size() - 1;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "class") continue;
      Context fc = c;
      fc.field = info->name + "." + it.key();
      const FieldInfo* f = info->FindField(it.key());
      if (!f) fc.Fail("unknown field of " + info->name);
      if (f->classWide) fc.Fail("a class-wide field cannot be set from a scene");
      auto& fields = out.objects[static_cast<size_t>(objectIndex)].components[componentIndex].fields;
      // Reserves the slot with no values yet, so that its index is known to ScalarValue. The
      // values are gathered separately and moved in below, before ResolveRefs writes into them.
      fields.push_back({f, {}});
      size_t fieldIndex = fields.size() - 1;
      std::vector<FieldValue> values;
      if (f->isArray) {
        if (!it.value().is_array()) fc.Fail(std::string("expected an array of ") + FieldKindName(f->kind));
        for (size_t e = 0; e < it.value().size(); ++e) {
          Context ec = fc;
          ec.field += "[" + std::to_string(e) + "]";
          values.push_back(ScalarValue(*f, it.value()[e], ec, objectIndex, componentIndex, fieldIndex, e));
        }
      } else {
        // A single value is kept as a list of one, so ResolveRefs and ApplyFields handle arrays
        // and single fields alike.
        values.push_back(ScalarValue(*f, it.value(), fc, objectIndex, componentIndex, fieldIndex, 0));
      }
      out.objects[static_cast<size_t>(objectIndex)].components[componentIndex].fields[fieldIndex].second =
          std::move(values);
    }
  }

  // Adds the object before its children, so a parent's index is always lower than its child's. A
  // root A with children B and C, where B holds D, gives A = 0, B = 1, D = 2, C = 3. BuildScene
  // and CreateTemplateObjects rely on this order.
  void ParseObject(const json& j, int parent, const std::string& parentPath, int depth) {
    // Until the name has been read, errors show "?" in its place, as in "Canvas/?".
    Context c{file, parentPath.empty() ? "?" : parentPath + "/?", ""};
    // Roots are at depth 1, so level 32 is accepted and level 33 refused, which also bounds this
    // function's recursion.
    if (depth > kMaxSceneDepth) c.Fail("objects nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
    if (!j.is_object()) c.Fail("an object must be a JSON object");
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
      c.Fail("every object needs a non-empty \"name\"");
    std::string n = name->get<std::string>();
    // '/' separates the names in a path, so a name holding one could be confused with a nested
    // object.
    if (n.find('/') != std::string::npos) c.Fail("an object name may not contain '/'");
    c.objectPath = parentPath.empty() ? n : parentPath + "/" + n;
    if (out.objects.size() >= kMaxSceneObjects)
      Context{file, "", ""}.Fail("more than " + std::to_string(kMaxSceneObjects) + " objects in one file");
    int index = static_cast<int>(out.objects.size());
    out.objects.emplace_back();
    paths.push_back(c.objectPath);
    out.objects.back().name = n;
    out.objects.back().parent = parent;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      const json& v = it.value();
      Context kc = c;
      kc.field = k;
      ObjectDesc& o = out.objects[static_cast<size_t>(index)];
      if (k == "name") {
      } else if (k == "tag") {
        if (!v.is_string()) kc.Fail("expected a string");
        o.tag = v.get<std::string>();
      } else if (k == "active" || k == "survives") {
        if (!v.is_boolean()) kc.Fail("expected true or false");
        (k == "active" ? o.active : o.survives) = v.get<bool>();
      } else if (k == "position") {
        o.position = Vector(v, kc, 2, 3, {}, -PhysicalLimits::kPosition, PhysicalLimits::kPosition);
      } else if (k == "rotation") {
        constexpr float kAngle = PhysicalLimits::kAngle;
        // A single number is a turn about z only.
        o.rotation = v.is_array() ? Vector(v, kc, 3, 3, {}, -kAngle, kAngle)
                                  : Vec3{0, 0, Number(v, kc, "the rotation", -kAngle, kAngle)};
      } else if (k == "scale") {
        constexpr float kScale = PhysicalLimits::kScale;
        if (v.is_array()) {
          // Filled with ones, so a two-element scale such as [2, 3] leaves z at 1 instead of
          // flattening the object to 0.
          o.scale = Vector(v, kc, 2, 3, {1, 1, 1}, -kScale, kScale);
        } else {
          const float s = Number(v, kc, "the scale", -kScale, kScale);
          o.scale = {s, s, s};
        }
      } else if (k == "components") {
        if (!v.is_array()) kc.Fail("expected an array of components");
        for (const json& comp : v) ParseComponent(comp, index, c);
      } else if (k == "children") {
        if (!v.is_array()) kc.Fail("expected an array of objects");
      } else {
        kc.Fail(
            "unknown object key (known: name, tag, active, survives, position, rotation, scale, components, children)");
      }
    }
    // Children wait until the loop is done: each one appends to `out.objects`, which may move the
    // array and leave a reference such as `o` dangling.
    if (auto ch = j.find("children"); ch != j.end()) {
      out.objects[static_cast<size_t>(index)].childCount = ch->size();
      for (const json& child : *ch) ParseObject(child, index, c.objectPath, depth + 1);
    }
  }

  // Looks each target up by its full path from the root. When several objects share a path, the
  // first in file order is taken.
  void ResolveRefs() {
    for (const PendingRef& r : refs) {
      auto found = std::find(paths.begin(), paths.end(), r.target);
      if (found == paths.end()) r.where.Fail("no object \"" + Clipped(r.target) + "\" in this file");
      int target = static_cast<int>(found - paths.begin());
      ComponentDesc& comp = out.objects[static_cast<size_t>(r.object)].components[r.component];
      const FieldInfo& f = *comp.fields[r.field].first;
      // An Object field needs only an existing target; a Component field also needs a fitting
      // component on it. `accepts` is tried on an instance from `create` only when the types are
      // not identical.
      if (f.kind == FieldKind::Component) {
        bool has = false;
        // A derived class will do: a field of a base class takes any class built on it.
        for (const ComponentDesc& other : out.objects[static_cast<size_t>(target)].components)
          has |= other.info->type == f.componentType || (f.accepts && f.accepts(*other.info->create()));
        if (!has) {
          const ClassInfo* want = registry.Find(f.componentType);
          r.where.Fail("object \"" + Clipped(r.target) + "\" has no " +
                       (want ? want->name : std::string("component of that class")));
        }
      }
      comp.fields[r.field].second[r.element].objectIndex = target;
    }
  }
};

}  // namespace

std::optional<SceneFile> ParseSceneFile(const std::string& path, const std::string& text, const ClassRegistry& registry,
                                        std::string* error) {
  // Checked before parsing, so an oversized text costs no parse. The shift by 20 turns bytes into
  // MB.
  if (text.size() > kMaxDataFileBytes) {
    if (error)
      *error = path + ": larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MB (" +
               std::to_string(text.size()) + " bytes)";
    return std::nullopt;
  }
  json root;
  std::string problem;
  if (!ParseJsonText(text, &root, &problem, {.markHugeNumbers = true})) {
    if (error) *error = path + ": " + problem;
    return std::nullopt;
  }
  Parser p{path, registry, {}, {}, {}};
  p.out.path = path;
  try {
    Context c{path, "", ""};
    if (!root.is_object()) c.Fail("the file must hold a JSON object");
    if (auto objects = root.find("objects"); objects != root.end()) {
      if (!objects->is_array()) c.Fail("\"objects\" must be an array");
      for (const json& o : *objects) p.ParseObject(o, -1, "", 1);
    } else if (auto object = root.find("object"); object != root.end()) {
      p.ParseObject(*object, -1, "", 1);
    } else {
      c.Fail("expected \"objects\" (a scene) or \"object\" (a template)");
    }
    for (auto it = root.begin(); it != root.end(); ++it)
      if (it.key() != "objects" && it.key() != "object") c.Fail("unknown top-level key \"" + Clipped(it.key()) + "\"");
    // Runs after the whole tree is read, since a reference may name an object further down the
    // file.
    p.ResolveRefs();
  } catch (const ParseError& e) {
    if (error) *error = e.message;
    return std::nullopt;
  } catch (const json::exception& e) {
    if (error) *error = path + ": " + e.what();
    return std::nullopt;
  }
  // `p.out` is a member, not a local variable, so without std::move the whole description would be
  // copied.
  return std::move(p.out);
}

std::optional<SceneFile> ReadSceneFile(const std::string& path, const ClassRegistry& registry, std::string* error) {
  DataFileRead read = ReadDataFile(path);
  if (!read.ok()) {
    if (error) *error = path + ": " + (read.status == DataFileRead::Status::Refused ? read.problem : "cannot be read");
    return std::nullopt;
  }
  return ParseSceneFile(path, read.bytes, registry, error);
}

namespace {

// `made[i]` must be the object built from `file.objects[i]`, and all of them must exist already,
// since a reference may lead to any of them.
void ApplyFields(Engine& engine, const SceneFile& file, const std::vector<Object*>& made) {
  for (size_t i = 0; i < file.objects.size(); ++i) {
    const ObjectDesc& d = file.objects[i];
    Object& o = *made[i];
    // Counting back from the end skips components that were there before: with one already present
    // and two from the file, the file's first is at 3 - 2 + 0 = 1.
    for (size_t ci = 0; ci < d.components.size(); ++ci) {
      // Components were attached in file order, after any the object already had.
      Behaviour* b = o.component(o.components().size() - d.components.size() + ci);
      for (const auto& [field, values] : d.components[ci].fields) {
        // Sized before the elements are set, so each index exists; an empty array in the file
        // leaves the field with no elements.
        if (field->isArray) field->resize(b, values.size());
        for (size_t e = 0; e < values.size(); ++e) {
          const FieldValue& v = values[e];
          if (v.ref == FieldValue::Ref::Object)
            field->set(b, e, ObjectRef(made[static_cast<size_t>(v.objectIndex)]));
          else if (v.ref == FieldValue::Ref::Template)
            field->set(b, e, ObjectRef(engine.FindTemplate(v.templateName)));
          else
            field->set(b, e, v.value);
        }
      }
    }
  }
}

// Shared by scenes and templates. Field values and the active flag are left to later passes, as
// they need every object in place.
void Place(Object& o, const ObjectDesc& d) {
  o.ReserveLists(d.components.size(), d.childCount);
  o.SetTag(d.tag);
  o.SetLocalPosition(d.position);
  o.SetLocalEulerAngles(d.rotation);
  o.SetLocalScale(d.scale);
  o.SetSurvivesSceneLoad(d.survives);
  for (const ComponentDesc& c : d.components) o.engine().AttachBuilt(o, c.info->maker);
}

}  // namespace

void BuildScene(Engine& engine, const SceneFile& file) {
  // The list of made objects is kept for the next build (taken, so that a build inside one
  // makes its own).
  thread_local std::vector<Object*> kept;
  // Swapping leaves `kept` empty while this build runs, so a nested build on the same thread
  // cannot overwrite the list in use here.
  std::vector<Object*> made;
  made.swap(kept);
  made.clear();
  made.reserve(file.objects.size());
  engine.BeginBuild();
  for (const ObjectDesc& d : file.objects) {
    // Each object is made from its description in the file, so a load of a scene loaded before
    // builds in what the last one left.
    Object& o = engine.CreateObject(d.name, d.parent >= 0 ? made[static_cast<size_t>(d.parent)] : nullptr, &d);
    Place(o, d);
    made.push_back(&o);
  }
  ApplyFields(engine, file, made);
  // Hide last, so that every object is complete before activation is worked out.
  for (size_t i = 0; i < made.size(); ++i)
    if (!file.objects[i].active) made[i]->SetActive(false);
  engine.EndBuild();
  // Cleared before it is handed back, so no object pointers linger between builds while the
  // allocated capacity is reused.
  made.clear();
  kept.swap(made);
}

// Returns the objects in file order; pass that list with the same file to ApplyTemplateFields,
// which does the rest.
std::vector<Object*> CreateTemplateObjects(Engine& engine, const SceneFile& file, const std::string& name) {
  std::vector<Object*> made;
  for (const ObjectDesc& d : file.objects) {
    Object& o = d.parent < 0 ? engine.CreateTemplate(name)
                             : engine.CreateTemplateChild(*made[static_cast<size_t>(d.parent)], d.name);
    // The root was created under the template's name, which may differ from the object name in the
    // file.
    if (d.parent < 0) o.SetName(d.name);
    Place(o, d);
    made.push_back(&o);
  }
  return made;
}

// Call this once all templates that the fields may name have been created, because ApplyFields
// looks them up by name. Deactivation comes last, as in BuildScene.
void ApplyTemplateFields(Engine& engine, const SceneFile& file, const std::vector<Object*>& made) {
  ApplyFields(engine, file, made);
  for (size_t i = 0; i < made.size(); ++i)
    if (!file.objects[i].active) made[i]->SetActive(false);
}

}  // namespace ql
