// Text over the object's UiRect. The renderer keeps each label's picture and makes it again only
// when the text, the font size or boldness changes; colour and transparency are applied as a
// tint, so fading a label never re-renders it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"

namespace ql {

class Label : public BehaviourOf<Label> {
 public:
  // Kept whole and assigned to when reused, so its strings keep their storage across scene loads.
  static constexpr bool kReusedByAssignment = true;
  std::string text;
  float fontSize = 48;  // reference pixels
  Color color = Color::White();
  std::string alignment = "center";          // "left", "center", "right"
  std::string verticalAlignment = "middle";  // "top", "middle", "bottom"
  bool bold = false;

  Label();
  Label(const Label& other);             // a copy gets a picture of its own
  Label& operator=(const Label& other);  // and so does the target of an assignment

  // Assigns only when different, so setting the same text every frame costs nothing.
  void SetText(std::string_view value) {
    if (text != value) text.assign(value.data(), value.size());
  }
  virtual bool rich() const { return false; }
  // Identifies this label's cached picture; unique for the run, never reused.
  uint64_t pictureKey() const { return pictureKey_; }

  static void Describe(ClassBuilder<Label>& c) { DescribeText(c); }

 protected:
  template <class Self>
  static void DescribeText(ClassBuilder<Self>& c) {
    c.template Field<std::string>("text", &Self::text)
        .template Field<float>("fontSize", &Self::fontSize)
        .template Field<Color>("color", &Self::color)
        .template Field<std::string>("alignment", &Self::alignment)
        .template Field<std::string>("verticalAlignment", &Self::verticalAlignment)
        .template Field<bool>("bold", &Self::bold);
  }

 private:
  uint64_t pictureKey_;
};

// Text with inline tags: <b>...</b> and <color=#RRGGBB>...</color> (or #RRGGBBAA); they nest.
// A tag that is not understood shows as written.
class RichLabel : public BehaviourOf<RichLabel, Label> {
 public:
  bool rich() const override { return true; }
  static void Describe(ClassBuilder<RichLabel>& c) { DescribeText(c); }
};

}  // namespace ql
