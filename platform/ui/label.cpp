/*
 * Gives each label its own picture key, on construction, on copy and on assignment.
 */
#include "platform/ui/label.h"

#include <atomic>

namespace ql {

namespace {
uint64_t NextPictureKey() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Label::Label() : pictureKey_(NextPictureKey()) {}

// Members are listed by hand so the key can differ; a new field must be added here and in
// operator=.
Label::Label(const Label& o)
    : BehaviourOf<Label>(o),
      text(o.text),
      fontSize(o.fontSize),
      color(o.color),
      alignment(o.alignment),
      verticalAlignment(o.verticalAlignment),
      bold(o.bold),
      pictureKey_(NextPictureKey()) {}

Label& Label::operator=(const Label& o) {
  // Self-assignment keeps the current key, so its picture stays valid.
  if (this == &o) return *this;
  BehaviourOf<Label>::operator=(o);
  text = o.text;
  fontSize = o.fontSize;
  color = o.color;
  alignment = o.alignment;
  verticalAlignment = o.verticalAlignment;
  bold = o.bold;
  pictureKey_ = NextPictureKey();
  return *this;
}

}  // namespace ql
