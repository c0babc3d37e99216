// A filled shape over the object's UiRect: "rect" (rounded when cornerRadius > 0) or "circle"
// (the largest circle centred in the rect). Panels and button backgrounds are Images.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"

namespace ql {

class Image : public BehaviourOf<Image> {
 public:
  Color color = Color::White();
  std::string shape = "rect";
  float cornerRadius = 0;  // reference pixels

  static void Describe(ClassBuilder<Image>& c) {
    c.Field("color", &Image::color).Field("shape", &Image::shape).Field("cornerRadius", &Image::cornerRadius);
  }
};

}  // namespace ql
