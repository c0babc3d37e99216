/*
 * Reads a script line by line and drives a Runtime with it, turning commands into queued input,
 * frames, field writes and checks. Run splits a line into words and hands them to Execute, which
 * handles the command itself or passes it to a registered extension. Resolve and ObjectPaths turn
 * a dotted path into a ScriptValue for expect and print, while Call and Set work on the first live
 * instance of a class. Helpers reject a bad script by throwing through Fail, and Run adds the line
 * number. The app launches at the first command that needs it, so commands that prepare it can
 * come first.
 */
#include "platform/host/script_driver.h"

#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>

#include "platform/core/physical_limits.h"
#include "platform/core/printable.h"

namespace ql {

namespace {

// Being noreturn lets callers use a pointer or optional right after a failed check. Run catches
// the ScriptError and returns 2.
[[noreturn]] void Fail(const std::string& message) { throw ScriptError{message}; }

constexpr size_t kMaxErrorBytes = 400;

// A float field takes a finite number within its range.
float InRange(const FieldInfo& f, double x, const std::string& literal) {
  // The negated test also refuses NaN, for which both comparisons are false. It runs on the
  // double, before the cast to float can round the value.
  if (!(x >= f.min && x <= f.max))
    Fail(std::string("field ") + f.name + " takes " + PhysicalText(f.min) + " to " + PhysicalText(f.max) + ", got " +
         Clipped(literal));
  return static_cast<float>(x);
}

// Takes integer and float literals alike; true, null or a quoted "5" fails. `what` only names the
// argument in the message.
double Number(const std::string& word, const char* what) {
  auto v = ParseScriptValue(word);
  if (!v || !v->numeric()) Fail(std::string("expected a number for ") + what + ", got \"" + Clipped(word) + "\"");
  return v->number();
}

// "Class.rest" → ("Class", "rest")
std::pair<std::string, std::string> SplitClass(const std::string& path) {
  // Only the first dot splits, so "A.b.c" gives ("A", "b.c"). An empty side, as in ".x" or "A.",
  // is refused.
  size_t dot = path.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
    Fail("expected Class.member, got \"" + Clipped(path) + "\"");
  return {path.substr(0, dot), path.substr(dot + 1)};
}

const ClassInfo& FindClass(const std::string& name) {
  const ClassInfo* info = ClassRegistry::Global().Find(name);
  if (!info) Fail("unknown class \"" + Clipped(name) + "\"");
  return *info;
}

// A field name with an optional [index].
struct FieldSel {
  std::string name;
  // Empty when the word has no bracket, which lets callers insist on an element for array fields.
  std::optional<size_t> index;
};

FieldSel ParseFieldSel(const std::string& word) {
  FieldSel sel{word, std::nullopt};
  size_t open = word.find('[');
  if (open != std::string::npos) {
    if (word.back() != ']') Fail("bad index in \"" + Clipped(word) + "\"");
    sel.name = word.substr(0, open);
    // For "slots[2]" open is 5 and the size is 8, so one character is taken from position 6: "2".
    sel.index = static_cast<size_t>(Number(word.substr(open + 1, word.size() - open - 2), "an index"));
  }
  return sel;
}

// Converts a parsed literal to the type the field stores. Numbers widen one way only: 2 fits a
// Float field, but 2.0 is refused for an Int field. `literal` is the raw word, used in messages.
Value ToFieldValue(const FieldInfo& f, const ScriptValue& v, const std::string& literal) {
  auto wrong = [&]() -> Value {
    Fail(std::string("field ") + f.name + " is " + FieldKindName(f.kind) + ", got " + Clipped(literal));
  };
  switch (f.kind) {
    case FieldKind::Int:
      // The parser yields 64-bit integers, so the range must be checked before the cast to
      // int32_t.
      if (v.kind != ScriptValue::Kind::Int || v.i < INT32_MIN || v.i > INT32_MAX) return wrong();
      return static_cast<int32_t>(v.i);
    case FieldKind::Float:
      if (!v.numeric()) return wrong();
      return InRange(f, v.number(), literal);
    case FieldKind::Bool:
      if (v.kind != ScriptValue::Kind::Bool) return wrong();
      return v.b;
    case FieldKind::String:
      if (v.kind != ScriptValue::Kind::String) return wrong();
      return v.s;
    case FieldKind::Vec2:
      if (v.kind != ScriptValue::Kind::Vector || v.dims != 2) return wrong();
      return Vec2{InRange(f, v.v[0], literal), InRange(f, v.v[1], literal)};
    case FieldKind::Vec3:
      // Two elements are enough: [1, 2] sets z to 0.
      if (v.kind != ScriptValue::Kind::Vector || v.dims < 2 || v.dims > 3) return wrong();
      return Vec3{InRange(f, v.v[0], literal), InRange(f, v.v[1], literal),
                  v.dims == 3 ? InRange(f, v.v[2], literal) : 0.0f};
    case FieldKind::Color:
      // The parser allows at most four elements, so three or four remain here; [1, 0, 0] gets
      // alpha 1.
      if (v.kind != ScriptValue::Kind::Vector || v.dims < 3) return wrong();
      return Color{v.v[0], v.v[1], v.v[2], v.dims == 4 ? v.v[3] : 1.0f};
    default:
      Fail(std::string("field ") + f.name + " holds an " + FieldKindName(f.kind) + " and cannot be set from a script");
  }
}

const char* OpText(CompareOp op) {
  switch (op) {
    case CompareOp::Eq:
      return "==";
    case CompareOp::Ne:
      return "!=";
    case CompareOp::Lt:
      return "<";
    case CompareOp::Le:
      return "<=";
    case CompareOp::Gt:
      return ">";
    case CompareOp::Ge:
      return ">=";
    case CompareOp::Near:
      return "~";
  }
  return "?";
}

}  // namespace

// Words keep their quotes, backslashes and brackets, because ParseScriptValue needs them to tell a
// string or vector from a bare word. `set A.b [1, 2] # note` gives three words: set, A.b and [1,
// 2].
std::vector<std::string> SplitScriptLine(const std::string& line) {
  std::vector<std::string> words;
  std::string cur;
  bool inQuote = false;
  int depth = 0;
  bool any = false;
  for (size_t k = 0; k < line.size(); ++k) {
    char c = line[k];
    if (inQuote) {
      cur += c;
      // The escaped character is copied together with its backslash, so \" does not end the
      // string.
      if (c == '\\' && k + 1 < line.size())
        cur += line[++k];
      else if (c == '"')
        inQuote = false;
      continue;
    }
    // At depth 0 a # ends the line even in the middle of a word; inside brackets it is an ordinary
    // character.
    if (c == '#' && depth == 0) break;
    if (c == '"') {
      inQuote = true;
      any = true;
      cur += c;
    } else if (c == '[') {
      ++depth;
      any = true;
      cur += c;
    } else if (c == ']') {
      --depth;
      cur += c;
    } else if ((c == ' ' || c == '\t' || c == '\r') && depth == 0) {
      if (any) words.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (inQuote) Fail("unterminated string");
  // Also catches a lone ], which leaves depth at -1.
  if (depth != 0) Fail("unbalanced [ ]");
  if (any) words.push_back(cur);
  return words;
}

ScriptDriver::ScriptDriver(Runtime& runtime, std::ostream& out, std::ostream& err)
    : rt_(runtime), out_(out), err_(err) {}

// Does nothing once the app has launched. The extra frame lets the first command act on an app
// that has already run one.
void ScriptDriver::EnsureLaunched() {
  if (rt_.launched()) return;
  rt_.Launch();
  rt_.Frame(1.0f / 60);
}

void ScriptDriver::RunFrames(long long count, float dt) {
  for (long long k = 0; k < count && !rt_.finished(); ++k) rt_.Frame(dt);
}

// `at` is the index of the x word, and the point must end the line: for `tap 10 20` at is 1 and
// the size is 3.
Vec2 ScriptDriver::ParsePoint(const std::vector<std::string>& w, size_t at) const {
  if (w.size() != at + 2) Fail(Clipped(w[0]) + " takes two numbers");
  return {static_cast<float>(Number(w[at], "x")), static_cast<float>(Number(w[at + 1], "y"))};
}

// Press and release go into separate frames, so the app gets a frame between them. The touch ends
// released, so a later drag needs a new down.
void ScriptDriver::Tap(Vec2 p) {
  rt_.input().QueueDown(p);
  RunFrames(1, 1.0f / 60);
  rt_.input().QueueUp(p);
  RunFrames(1, 1.0f / 60);
  pointer_ = p;
  held_ = false;
}

// Tries fixed names and prefixes, then extensions, then object.NAME, and last Class.field, so an
// earlier form hides a later one. A misspelled class or field throws, while a missing object or
// instance gives Null, which expect can compare with null.
ScriptValue ScriptDriver::Resolve(const std::string& path) {
  Engine& e = rt_.engine();
  if (path == "scene") return ScriptValue::Int(e.activeScene());
  if (path == "quit") return ScriptValue::Bool(e.quitRequested());
  if (path == "log") return ScriptValue::Int(static_cast<int64_t>(e.log().lines().size()));
  if (path.rfind("prefs.", 0) == 0) {
    std::string key = path.substr(6);
    // A key that is not stored reads as integer 0, not as Null.
    ScriptValue v = ScriptValue::Int(0);
    rt_.prefs().ForEach([&](const std::string& k, bool isFloat, int32_t i, float f) {
      if (k == key) v = isFloat ? ScriptValue::Float(f) : ScriptValue::Int(i);
    });
    return v;
  }
  if (path.rfind("count.", 0) == 0)
    return ScriptValue::Int(static_cast<int64_t>(e.CountOfType(FindClass(path.substr(6)).type)));
  if (path.rfind("tagged.", 0) == 0) return ScriptValue::Int(static_cast<int64_t>(e.CountWithTag(path.substr(7))));
  // Extensions: the longest matching prefix decides.
  const ScriptExtensions::PathFn* best = nullptr;
  // Starting at 0 with a strict comparison means an empty prefix is never chosen and the first of
  // two equal prefixes wins.
  size_t bestLen = 0;
  for (const auto& [prefix, fn] : rt_.script().paths())
    if (path.rfind(prefix, 0) == 0 && prefix.size() > bestLen) {
      best = &fn;
      bestLen = prefix.size();
    }
  if (best) {
    // The chosen extension has the last word: if it returns nothing, no shorter prefix or class
    // path is tried.
    if (auto v = (*best)(std::string_view(path).substr(bestLen))) return *v;
    Fail("unknown path \"" + Clipped(path) + "\"");
  }

  // object.NAME...: the first live object of that name, then object paths as below.
  std::vector<std::string> parts;
  ScriptValue v;
  if (path.rfind("object.", 0) == 0) {
    std::string rest = path.substr(7);
    size_t dot = rest.find('.');
    // The name ends at the first dot: "Games/Circle/Fee.text" gives the name "Games/Circle/Fee"
    // and one further part, "text".
    std::string name = rest.substr(0, dot);
    if (name.empty()) Fail("object.NAME needs a name");
    parts.push_back(name);
    for (size_t start = dot; start != std::string::npos;) {
      size_t next = rest.find('.', start + 1);
      parts.push_back(rest.substr(start + 1, next == std::string::npos ? std::string::npos : next - start - 1));
      start = next;
    }
    // NAME may go down through children: object.Games/Circle/Fee.text
    Object* o = nullptr;
    for (size_t start = 0; start <= name.size();) {
      size_t slash = name.find('/', start);
      std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      o = o ? o->FindChild(part) : e.FindByName(part);
      // The walk must stop on a miss. With o null, the next round would look the child up through
      // FindByName instead of under its parent.
      if (!o || slash == std::string::npos) break;
      start = slash + 1;
    }
    v = ScriptValue::OfObject(o);
    return ObjectPaths(path, parts, v);
  }
  auto [cls, rest] = SplitClass(path);
  const ClassInfo& info = FindClass(cls);
  for (size_t start = 0;;) {
    size_t dot = rest.find('.', start);
    parts.push_back(rest.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  // May be null: class-wide fields can be read without an instance, and other fields then give
  // Null.
  Behaviour* instance = e.FindFirstOfType(info.type);
  if (parts[0] == "self") {
    v = ScriptValue::OfObject(instance ? &instance->object() : nullptr);
  } else {
    FieldSel sel = ParseFieldSel(parts[0]);
    const FieldInfo* f = info.FindField(sel.name);
    if (!f)
      Fail("unknown path \"" + Clipped(path) + "\": " + Clipped(cls) + " has no field \"" + Clipped(sel.name) + "\"");
    if (f->isArray && !sel.index)
      Fail("\"" + Clipped(path) + "\" is an array: name an element, as " + Clipped(sel.name) + "[0]");
    if (!f->classWide && !instance) {
      v = ScriptValue::Null();
    } else if (f->isArray) {
      // An index past the end reads as Null here, whereas Set treats it as an error.
      v = *sel.index < f->size(instance) ? ScriptValue::FromField(f->get(instance, *sel.index)) : ScriptValue::Null();
    } else {
      v = ScriptValue::FromField(f->get(instance, 0));
    }
  }
  return ObjectPaths(path, parts, v);
}

// Walks the parts after the first, whose value the caller passes in as v. Each step replaces v:
// object.Ball.position.y goes from object to vector to float.
ScriptValue ScriptDriver::ObjectPaths(const std::string& path, const std::vector<std::string>& parts, ScriptValue v) {
  for (size_t k = 1; k < parts.size(); ++k) {
    const std::string& p = parts[k];
    // One element of a vector: .x .y .z .w
    if (v.kind == ScriptValue::Kind::Vector && p.size() == 1) {
      int i = p == "x" ? 0 : p == "y" ? 1 : p == "z" ? 2 : p == "w" ? 3 : -1;
      if (i < 0 || i >= v.dims) Fail("unknown path \"" + Clipped(path) + "\": a vector has .x .y .z (and .w)");
      v = ScriptValue::Float(v.v[i]);
      continue;
    }
    const ScriptExtensions::ObjectPathFn* ext = rt_.script().FindObjectPath(p);
    bool known = p == "active" || p == "position" || p == "scale" || p == "name" || ext;
    // Checked before the object itself, so a misspelled name fails even when the object is
    // missing.
    if (!known) Fail("unknown path \"" + Clipped(path) + "\": objects have no \"" + Clipped(p) + "\"");
    Object* o = v.kind == ScriptValue::Kind::Object ? v.object.get() : nullptr;
    if (!o) {
      if (v.kind != ScriptValue::Kind::Null)
        Fail("unknown path \"" + Clipped(path) + "\": \"" + Clipped(parts[k - 1]) + "\" is not an object");
      // Null ends the walk without looking at the remaining parts, so .position.x of a missing
      // object is Null and not an error.
      return ScriptValue::Null();
    }
    if (p == "active")
      v = ScriptValue::Bool(o->activeInHierarchy());
    else if (p == "position")
      v = ScriptValue::Vector(o->position());
    else if (p == "scale")
      v = ScriptValue::Vector(o->localScale());
    else if (p == "name")
      v = ScriptValue::String(o->name());
    else {
      auto r = (*ext)(*o);
      v = r ? *r : ScriptValue::Null();
    }
  }
  return v;
}

// The operation is looked up before the instance, so a misspelled one is reported as such even
// when nothing is alive.
void ScriptDriver::Call(const std::string& target) {
  auto [cls, op] = SplitClass(target);
  const ClassInfo& info = FindClass(cls);
  auto it = info.operations.find(op);
  if (it == info.operations.end()) Fail(Clipped(cls) + " has no operation \"" + Clipped(op) + "\"");
  Behaviour* b = rt_.engine().FindFirstOfType(info.type);
  if (!b) Fail("no live instance of " + Clipped(cls));
  it->second(*b);
}

// The checks all come before the single write at the end, so a refused literal, index or missing
// instance leaves the field as it was.
void ScriptDriver::Set(const std::string& target, const std::string& literal) {
  auto [cls, field] = SplitClass(target);
  const ClassInfo& info = FindClass(cls);
  FieldSel sel = ParseFieldSel(field);
  const FieldInfo* f = info.FindField(sel.name);
  if (!f) Fail(Clipped(cls) + " has no field \"" + Clipped(sel.name) + "\"");
  auto v = ParseScriptValue(literal);
  if (!v) Fail("bad value " + Clipped(literal));
  Value value = ToFieldValue(*f, *v, literal);
  Behaviour* b = rt_.engine().FindFirstOfType(info.type);
  if (!f->classWide && !b) Fail("no live instance of " + Clipped(cls));
  size_t index = 0;
  if (f->isArray) {
    if (!sel.index) Fail("\"" + Clipped(target) + "\" is an array: name an element");
    if (*sel.index >= f->size(b)) Fail("index out of range in \"" + Clipped(target) + "\"");
    index = *sel.index;
  }
  f->set(b, index, value);
}

// A malformed expectation throws and leads to exit code 2; a well-formed one that does not hold
// returns Outcome::Fail and leads to 1.
ScriptDriver::Outcome ScriptDriver::Expect(const std::vector<std::string>& w) {
  if (w.size() == 4 && w[1] == "log" && w[2] == "has") {
    auto text = ParseScriptValue(w[3]);
    if (!text || text->kind != ScriptValue::Kind::String) Fail("expect log has takes a \"quoted text\"");
    if (rt_.engine().log().Contains(text->s)) return Outcome::Continue;
    err_ << "FAIL " << line_ << ": log has no line containing " << Clipped(w[3]) << "\n";
    return Outcome::Fail;
  }
  if (w.size() < 4) Fail("expect takes PATH OP VALUE");
  auto op = ParseCompareOp(w[2]);
  if (!op) Fail("unknown comparison \"" + Clipped(w[2]) + "\" (use == != < <= > >= ~)");
  // Near and a fifth word must come together: `~ 1.5 0.1` is accepted, while `~ 1.5` and `== 1.5
  // 0.1` are errors.
  if ((*op == CompareOp::Near) != (w.size() == 5) || w.size() > 5)
    Fail(*op == CompareOp::Near ? "expect PATH ~ VALUE TOLERANCE" : "expect takes PATH OP VALUE");
  auto expected = ParseScriptValue(w[3]);
  if (!expected) Fail("bad value " + Clipped(w[3]));
  double tol = *op == CompareOp::Near ? Number(w[4], "the tolerance") : 0;
  ScriptValue actual = Resolve(w[1]);
  auto result = Compare(actual, *op, *expected, tol);
  // No result means the operator does not fit the two kinds. That is a script error unless the
  // actual value is Null: `expect object.Ball.position.x < 3` without a Ball is a failed
  // expectation.
  if (!result && actual.kind != ScriptValue::Kind::Null)
    Fail("cannot compare " + Clipped(actual.Text()) + " with " + OpText(*op) + " " + Clipped(expected->Text()));
  if (result && *result) return Outcome::Continue;
  err_ << "FAIL " << line_ << ": " << Clipped(w[1]) << " is " << Clipped(actual.Text()) << ", expected " << OpText(*op)
       << " " << Clipped(expected->Text());
  if (*op == CompareOp::Near) err_ << " " << Clipped(w[4]);
  err_ << "\n";
  return Outcome::Fail;
}

// prefs, network, launch and extension commands marked as setup are handled before EnsureLaunched,
// so they can prepare state for the launch. Extensions are looked up ahead of kKnown, so one
// registered as "tap" replaces the built-in tap.
ScriptDriver::Outcome ScriptDriver::Execute(const std::vector<std::string>& w) {
  const std::string& cmd = w[0];
  auto args = [&](size_t n) {
    if (w.size() != n + 1) Fail(Clipped(cmd) + " takes " + std::to_string(n) + " argument" + (n == 1 ? "" : "s"));
  };
  if (cmd == "prefs") {
    if (w.size() != 4 || w[1] != "set") Fail("prefs set KEY VALUE");
    auto v = ParseScriptValue(w[3]);
    if (!v || !v->numeric()) Fail("prefs set takes an integer or a float, got " + Clipped(w[3]));
    if (v->kind == ScriptValue::Kind::Float) {
      rt_.prefs().SetFloat(w[2], static_cast<float>(v->f));
    } else {
      if (v->i < INT32_MIN || v->i > INT32_MAX) Fail("integer out of range: " + Clipped(w[3]));
      rt_.prefs().SetInt(w[2], static_cast<int32_t>(v->i));
    }
    return Outcome::Continue;
  }
  if (cmd == "network") {
    if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) Fail("network on|off");
    if (HeadlessDevice* d = rt_.headlessDevice()) d->SetNetworkReachable(w[1] == "on");
    return Outcome::Continue;
  }
  if (cmd == "launch") {
    args(0);
    if (rt_.launched()) Fail("the app is already running");
    EnsureLaunched();
    return Outcome::Continue;
  }
  if (const ScriptExtensions::CommandFn* ext = rt_.script().FindCommand(cmd)) {
    if (rt_.script().NeedsRunningApp(cmd)) EnsureLaunched();
    (*ext)(std::vector<std::string>(w.begin() + 1, w.end()));
    return Outcome::Continue;
  }
  static const char* const kKnown[] = {"frames", "wait", "tap",   "down",   "move", "up",   "drag",   "click", "call",
                                       "set",    "back", "pause", "resume", "quit", "kill", "expect", "print"};
  // Refuses a misspelled command before it can launch the app. Keep the list in step with the
  // branches below: a branch missing here is never reached, and a listed name without a branch
  // silently does nothing.
  if (std::find(std::begin(kKnown), std::end(kKnown), cmd) == std::end(kKnown))
    Fail("unknown command \"" + Clipped(cmd) + "\"");
  EnsureLaunched();
  Input& in = rt_.input();
  if (cmd == "frames") {
    if (w.size() < 2 || w.size() > 3) Fail("frames N [DT]");
    double n = Number(w[1], "the frame count");
    double dt = w.size() == 3 ? Number(w[2], "the frame time") : 1.0 / 60;
    if (n < 0 || n != std::floor(n) || n > 1e8) Fail("frames takes a whole number of frames");
    if (!(dt > 0 && dt <= 10)) Fail("the frame time must be above 0 and at most 10 seconds");
    RunFrames(static_cast<long long>(n), static_cast<float>(dt));
  } else if (cmd == "wait") {
    args(1);
    double s = Number(w[1], "seconds");
    if (s < 0 || s > 1e6) Fail("wait takes 0 or more seconds");
    // Rounds up to whole frames: 0.51 s is 30.6 frames and runs 31. Taking off 1e-9 keeps a
    // product that rounding left just above a whole number from costing an extra frame.
    RunFrames(static_cast<long long>(std::ceil(s * 60 - 1e-9)), 1.0f / 60);
  } else if (cmd == "tap") {
    Tap(ParsePoint(w, 1));
  } else if (cmd == "down") {
    // down, move, up and drag only queue input and remember the pointer. Unlike tap they run no
    // frame, so a later command has to.
    pointer_ = ParsePoint(w, 1);
    held_ = true;
    in.QueueDown(pointer_);
  } else if (cmd == "move") {
    pointer_ = ParsePoint(w, 1);
    in.QueueMove(pointer_);
  } else if (cmd == "up") {
    pointer_ = ParsePoint(w, 1);
    held_ = false;
    in.QueueUp(pointer_);
  } else if (cmd == "drag") {
    Vec2 d = ParsePoint(w, 1);
    if (!held_) Fail("drag needs a held touch: use down X Y first");
    // Offsets add up: after down 100 200, drag 10 -5 moves to 110 195 and the next drag starts
    // there.
    pointer_ += d;
    in.QueueMove(pointer_);
  } else if (cmd == "click") {
    args(1);
    const auto& finder = rt_.script().controlFinder;
    std::optional<Vec2> at = finder ? finder(w[1]) : std::nullopt;
    if (!at) Fail("no live, visible control bound to \"" + Clipped(w[1]) + "\"");
    Tap(*at);
  } else if (cmd == "call") {
    args(1);
    Call(w[1]);
  } else if (cmd == "set") {
    args(2);
    Set(w[1], w[2]);
  } else if (cmd == "back") {
    args(0);
    rt_.PressBack();
  } else if (cmd == "pause" || cmd == "resume") {
    args(0);
    rt_.Pause(cmd == "pause");
  } else if (cmd == "quit") {
    args(0);
    rt_.Quit();
    return Outcome::Stop;
  } else if (cmd == "kill") {
    args(0);
    // _Exit flushes no streams and runs no destructors, so the output must be flushed first. Run
    // never returns after this.
    out_.flush();
    err_.flush();
    if (beforeKill) beforeKill();
    std::_Exit(0);
  } else if (cmd == "expect") {
    return Expect(w);
  } else if (cmd == "print") {
    args(1);
    ScriptValue v = Resolve(w[1]);
    out_ << "{\"path\": " << ScriptValue::String(w[1]).Json() << ", \"value\": " << v.Json() << "}\n";
  }
  return Outcome::Continue;
}

// Blank and comment lines count in line_ too, so messages match the script's own numbering. Only
// ScriptError is caught here.
int ScriptDriver::Run(std::istream& script) {
  std::string text;
  line_ = 0;
  while (std::getline(script, text)) {
    ++line_;
    try {
      std::vector<std::string> words = SplitScriptLine(text);
      if (words.empty()) continue;
      Outcome o = Execute(words);
      // A runtime failure outranks the command's own outcome, so an expectation that failed along
      // with it gives 2, not 1.
      if (!rt_.failure().empty()) return 2;  // the host prints the data file's line
      if (o == Outcome::Fail) return 1;
      if (o == Outcome::Stop) return 0;
    } catch (const ScriptError& e) {
      if (!rt_.failure().empty()) return 2;
      // Extensions build their own messages: the line stays readable whatever they echoed.
      err_ << "ERROR " << line_ << ": " << Clipped(e.message, kMaxErrorBytes) << "\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace ql
