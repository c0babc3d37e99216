#include "games/hopball/basket_holder.h"

#include <cmath>

#include "platform/core/engine.h"

namespace quillop {

void Basketholder::OnCreate() {
  startPos_ = object().position();
  hopball_ = engine().FindFirst<Hopball>();
  Hopball* ball = hopball_.get();
  // The draw is made only when the first two tests pass.
  if (ball && ball->score >= kBobFrom && startPos_.y > -1 && startPos_.y < 1 && engine().random().Unit() > 0.5f)
    updown_ = true;
}

void Basketholder::OnUpdate() {
  if (updown_) {
    // One phase for every bobbing basket: they all follow the scene's clock.
    float t = static_cast<float>(engine().time().sceneTime);
    object().SetPosition({startPos_.x, startPos_.y + std::sin(1.5f * t), startPos_.z});
  }
  // A basket placed by the scene may be created before the ball: look again.
  if (!hopball_) hopball_ = engine().FindFirst<Hopball>();
  Hopball* ball = hopball_.get();
  if (ball && object().position().x < ball->object().position().x - kBehind) engine().Destroy(object());
}

void Basketholder::Describe(ql::ClassBuilder<Basketholder>& c) {
  c.Field("hopball", &Basketholder::hopball_)
      .Field("updown", &Basketholder::updown_)
      .Field("startPos", &Basketholder::startPos_);
}

}  // namespace quillop
