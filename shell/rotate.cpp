/*
 * Loads scene 1, the hub, when the registered loadscene operation is called.
 */
#include "shell/rotate.h"

#include "platform/core/engine.h"

namespace quillop {

void Rotate::loadscene() { engine().LoadScene(1); }

void Rotate::Describe(ql::ClassBuilder<Rotate>& c) {
  c.Field("speed", &Rotate::speed).Op<&Rotate::loadscene>("loadscene");
}

}  // namespace quillop
