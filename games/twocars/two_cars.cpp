#include "games/twocars/two_cars.h"

#include <algorithm>

#include "games/twocars/twocars_spawner.h"
#include "platform/core/engine.h"
#include "platform/core/same_bits.h"
#include "shell/music_vibrate.h"

namespace quillop {

void TwoCars::OnUpdate() {
  ql::Vec3 p = object().position();
  ql::Vec3 target{TargetX(), p.y, 0};
  // The share of the remaining distance covered this frame. The cap at 1 makes a long frame land
  // on the target instead of passing it.
  float f = std::min(engine().time().deltaTime * kSlideRate, 1.0f);
  object().SetPosition(p + (target - p) * f);
}

void TwoCars::OnTriggerEnter2D(const ql::Contact2D& contact) {
  ql::Object& other = *contact.other;
  Twocarobstspowner* round = engine().FindFirst<Twocarobstspowner>();
  if (!round) return;
  // Neither test looks at the round's state: coins count and obstacles end it again while over.
  if (other.CompareTag("coin")) round->PickUpCarCoin(other, pointbreak);
  if (other.CompareTag("obstacles")) round->CarHitObstacle(object().position());
}

void TwoCars::Leftbutton() {
  PlayEffect(engine(), &MusicVibrate::swoosh);
  // Flipped on every press, so a second press during a slide sends the car back.
  firstlane1car = !firstlane1car;
}

void TwoCars::rightbutton() {
  PlayEffect(engine(), &MusicVibrate::swoosh);
  firstlane2car = !firstlane2car;
}

void TwoCars::Describe(ql::ClassBuilder<TwoCars>& c) {
  c.Field("firstlane1car", &TwoCars::firstlane1car)
      .Field("firstlane2car", &TwoCars::firstlane2car)
      .Field("lcar", &TwoCars::lcar)
      .Field("xpos", &TwoCars::xpos)
      .Field("pointbreak", &TwoCars::pointbreak)
      .Op<&TwoCars::Leftbutton>("Leftbutton")
      .Op<&TwoCars::rightbutton>("rightbutton");
}

void CarTilt::OnUpdate() {
  ql::Object* car = object().parent();
  float dt = engine().time().deltaTime;
  if (!car || dt <= 0) return;
  float x = car->position().x;
  float speed = seen_ ? (x - lastX_) / dt : 0;
  lastX_ = x;
  seen_ = true;
  // Sliding right turns the nose right: clockwise, a negative angle about z.
  angle_ = std::clamp(-speed * degreesPerUnit, -maxDegrees, maxDegrees);
  // The same turn on the rotation it gave last time would store that rotation again: the sines
  // need not be taken.
  if (turned_ && ql::SameBits(angle_, turnedAngle_) && ql::SameBits(object().localRotation(), turnedRotation_)) return;
  object().SetLocalRotation(ql::Quat::FromEuler({0, 0, angle_}));
  turned_ = true;
  turnedAngle_ = angle_;
  turnedRotation_ = object().localRotation();
}

void CarTilt::Describe(ql::ClassBuilder<CarTilt>& c) {
  c.Field("degreesPerUnit", &CarTilt::degreesPerUnit).Field("maxDegrees", &CarTilt::maxDegrees);
}

}  // namespace quillop
