// Runs a QA script against a headless Runtime: one command per line (docs/script-driver.md).
// Exit codes: 0 every expectation held, 1 the first failed expectation, 2 a script error.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/runtime.h"

namespace ql {

class ScriptDriver {
 public:
  ScriptDriver(Runtime& runtime, std::ostream& out, std::ostream& err);
  int Run(std::istream& script);

  // Called by `kill` just before the process ends without quit callbacks.
  std::function<void()> beforeKill;

  // For tests of the driver itself: resolve a path as `expect` would.
  ScriptValue Resolve(const std::string& path);

 private:
  enum class Outcome { Continue, Stop, Fail };
  Outcome Execute(const std::vector<std::string>& words);
  void EnsureLaunched();
  void RunFrames(long long count, float dt);
  Outcome Expect(const std::vector<std::string>& words);
  ScriptValue ObjectPaths(const std::string& path, const std::vector<std::string>& parts, ScriptValue start);
  void Call(const std::string& target);
  void Set(const std::string& target, const std::string& literal);
  void Tap(Vec2 pixel);
  Vec2 ParsePoint(const std::vector<std::string>& words, size_t at) const;

  Runtime& rt_;
  std::ostream& out_;
  std::ostream& err_;
  int line_ = 0;
  Vec2 pointer_{};
  bool held_ = false;
};

// Splits a line into words; "quoted text" and [vectors, with, spaces] stay whole. `#` outside
// quotes starts a comment.
std::vector<std::string> SplitScriptLine(const std::string& line);

}  // namespace ql
