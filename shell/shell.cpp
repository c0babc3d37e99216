#include "shell/shell.h"

#include "shell/preloader.h"
#include "shell/rotate.h"

namespace quillop {

void RegisterShellClasses(ql::ClassRegistry& registry) {
  registry.Add<preloader>("preloader");
  registry.Add<Rotate>("Rotate");
}

}  // namespace quillop
