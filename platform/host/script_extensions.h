// How rooms above the host add to the script driver without changing it: new path prefixes
// (sound.NAME, ads.shown.KIND ...), new paths on objects (.velocity, .text ...) and new commands.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/string_map.h"
#include "platform/host/script_value.h"

namespace ql {

class Object;

// Thrown by an extension for a bad argument or unknown path; the driver reports it with the
// line number and exits 2.
struct ScriptError {
  std::string message;
};

class ScriptExtensions {
 public:
  // `rest` is the path after the prefix. Return nothing for a path the extension does not know.
  using PathFn = std::function<std::optional<ScriptValue>(std::string_view rest)>;
  using ObjectPathFn = std::function<std::optional<ScriptValue>(Object& object)>;
  // Runs a command; `args` are the words after the command's name.
  using CommandFn = std::function<void(const std::vector<std::string>& args)>;

  void AddPath(std::string prefix, PathFn fn) { paths_.emplace_back(std::move(prefix), std::move(fn)); }
  void AddObjectPath(std::string name, ObjectPathFn fn) { objectPaths_[std::move(name)] = std::move(fn); }
  // A command that needs no running app (it sets something up before `launch`) says so.
  void AddCommand(std::string name, CommandFn fn, bool needsRunningApp = true) {
    if (!needsRunningApp) setupCommands_.emplace_back(name);
    commands_[std::move(name)] = std::move(fn);
  }
  bool NeedsRunningApp(std::string_view name) const {
    for (const auto& n : setupCommands_)
      if (n == name) return false;
    return true;
  }

  const std::vector<std::pair<std::string, PathFn>>& paths() const { return paths_; }
  const ObjectPathFn* FindObjectPath(std::string_view name) const {
    auto it = objectPaths_.find(name);
    return it == objectPaths_.end() ? nullptr : &it->second;
  }
  // Finds the screen pixel of the live, visible control bound to a name, for `click NAME`.
  std::function<std::optional<Vec2>(std::string_view name)> controlFinder;

  const CommandFn* FindCommand(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
  }

 private:
  std::vector<std::pair<std::string, PathFn>> paths_;
  StringMap<ObjectPathFn> objectPaths_;
  StringMap<CommandFn> commands_;
  std::vector<std::string> setupCommands_;
};

}  // namespace ql
