/*
 * Adds a size, 1 by 1 unless set, to the shared collider fields and supplies the outline through
 * Collider2D's virtual methods.
 */
#pragma once

#include "platform/physics2d/collider2d.h"

namespace ql {

class BoxCollider2D : public BehaviourOf<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{1, 1};

  void GetOutlineInputs(OutlineInputs2D& out) const override;
  bool MakeOutline(Vec2 scale, Outline2D& out, std::string& problem) const override;
  static void Describe(ClassBuilder<BoxCollider2D>& c);
};

}  // namespace ql
