/*
 * Builds the app definition from two callbacks: one registers the shell, round and game classes,
 * the other adds the script paths and then returns the result of the settings check.
 */
#include "app/app_definition.h"

#include "app/script_paths.h"
#include "games/games.h"
#include "round/round.h"
#include "shell/shell.h"

namespace quillop {

ql::AppDefinition MakeApp() {
  ql::AppDefinition app;
  app.registerClasses = [](ql::ClassRegistry& r) {
    RegisterShellClasses(r);
    RegisterRoundClasses(r);
    RegisterGameClasses(r);
  };
  app.install = [](ql::Runtime& rt, std::string* error) {
    AddShellScriptPaths(rt);
    return rt.settings().Require(kRequiredSettings, error);
  };
  return app;
}

}  // namespace quillop
