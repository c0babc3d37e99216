// The "TAP" badge of a screen half: it lights up whenever its runner's place flag changes, so a
// tap shows at once which runner it steered.
#pragma once

#include "games/slidingman/slide_man.h"
#include "platform/ui/image.h"

namespace quillop {

class SlideBadge : public ql::BehaviourOf<SlideBadge> {
 public:
  static constexpr float kFadeSeconds = 0.2f;
  static constexpr float kStrength = 0.7f;  // how far toward `flash` the badge goes

  ql::Ref<SlideMan> runner;
  ql::Color flash = ql::Color::White();

  void OnCreate() override;
  void OnUpdate() override;
  float glow() const { return glow_; }
  static void Describe(ql::ClassBuilder<SlideBadge>& c);

 private:
  ql::Ref<ql::Image> image_;
  ql::Color base_;
  bool lastFlag_ = false;
  float glow_ = 0;
};

}  // namespace quillop
