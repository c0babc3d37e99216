#include "shell/destroy_after.h"

#include "platform/core/engine.h"

namespace quillop {

// The countdown begins at start, so seconds must be set before then.
void DestroyAfter::OnStart() { engine().Destroy(object(), seconds); }

void DestroyAfter::Describe(ql::ClassBuilder<DestroyAfter>& c) { c.Field("seconds", &DestroyAfter::seconds); }

}  // namespace quillop
