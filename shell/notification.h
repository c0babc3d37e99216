// Two placeholder texts for the reminder; the reminder itself is GameManager's (notify). Scenes
// may carry this class and set its texts; nothing reads them, and pausing or resuming does nothing.
#pragma once

#include <string>

#include "platform/data/class_registry.h"

namespace quillop {

class notification : public ql::BehaviourOf<notification> {
 public:
  void OnPause(bool) override {}
  static void Describe(ql::ClassBuilder<notification>& c) {
    c.Field("title", &notification::title_).Field("content", &notification::content_);
  }

 private:
  std::string title_ = "noti title";
  std::string content_ = "noti content";
};

}  // namespace quillop
