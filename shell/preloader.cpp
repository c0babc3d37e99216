/*
 * Schedules loadScene by name two seconds after start, so the string must match the one registered
 * in Describe.
 */
#include "shell/preloader.h"

#include "platform/core/engine.h"

namespace quillop {

void preloader::OnStart() { Invoke("loadScene", 2.0f); }

void preloader::OnUpdate() { engine().ReadAheadOneScene(); }

void preloader::loadScene() { engine().LoadScene(1); }

void preloader::Describe(ql::ClassBuilder<preloader>& c) { c.Op<&preloader::loadScene>("loadScene"); }

}  // namespace quillop
