#include "shell/share.h"

namespace quillop {

void Share::Describe(ql::ClassBuilder<Share>&) {}

}  // namespace quillop
