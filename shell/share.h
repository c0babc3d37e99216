// The share panel: the share sheet and the store and privacy links. The panel is open exactly
// while a Share behaviour is live.
#pragma once

#include <string>

#include "platform/data/class_registry.h"

namespace quillop {

class Share : public ql::BehaviourOf<Share> {
 public:
  static void Describe(ql::ClassBuilder<Share>& c);

 private:
  std::string subject_ = "Quillop";
  std::string body_;
};

}  // namespace quillop
