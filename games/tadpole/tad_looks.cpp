/*
 * Polls input, movement and the screen each frame and turns them into what the player sees.
 * PointerInWorld carries a pointer pixel to the world plane for the ripple. Facing ignores the
 * pointer and compares the mover's position with last frame's, so it follows whatever moved it.
 * The start control, facing and camera fit each keep private state so that they act only on a
 * change.
 */
#include "games/tadpole/tad_looks.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/same_bits.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/bound_operation.h"

namespace quillop {

bool PointerInWorld(ql::Engine& engine, ql::Vec3* out) {
  const ql::Input* in = engine.System<ql::Input>();
  ql::Camera* camera = ql::Camera::Main(engine);
  // On failure `out` is left unwritten, so callers must test the result before reading it.
  if (!in || !camera) return false;
  ql::Vec2 px = in->pointerPosition();
  ql::Vec3 w = camera->ScreenToWorldPoint({px.x, px.y, 0});
  *out = {w.x, w.y, 0};
  return true;
}

void TadStartDrag::OnUpdate() {
  const ql::Input* in = engine().System<ql::Input>();
  if (fired_ || !in || in->touchPhase() != ql::TouchPhase::Moved) return;
  // Set before the target is looked up, so a first drag without a target is used up too.
  fired_ = true;
  if (ql::Object* t = target.get()) ql::CallBoundOperation(*t, operation, "TadStartDrag");
}

void TadStartDrag::Describe(ql::ClassBuilder<TadStartDrag>& c) {
  c.Field("target", &TadStartDrag::target).Field("operation", &TadStartDrag::operation);
}

void TadFacing::OnStart() { last_ = object().parent() ? object().parent()->position() : object().position(); }

void TadFacing::OnUpdate() {
  ql::Object* mover = object().parent() ? object().parent() : &object();
  ql::Vec3 now = mover->position();
  ql::Vec3 moved = now - last_;
  last_ = now;
  float dt = engine().time().deltaTime;
  // last_ has already moved on, so steps under 1e-4 units are dropped and do not add up to a later
  // turn.
  if (moved.Length() < 1e-4f || dt <= 0) return;
  // The head is the body's +y.
  float want = std::atan2(moved.y, moved.x) * ql::kRadToDeg - 90;
  const ql::Quat rotation = object().localRotation();
  if (!read_ || !ql::SameBits(rotation, readRotation_)) {
    read_ = true;
    readRotation_ = rotation;
    readAngle_ = object().localEulerAngles().z;
  }
  float have = readAngle_;
  // remainder picks the short way round: from 170 to -170 the raw difference is -340, which
  // becomes 20. At 540 degrees per second a 0.02 s frame turns at most 10.8 of them.
  float turn = std::remainder(want - have, 360.0f);
  float most = turnSpeed * dt;
  turn = turn > most ? most : turn < -most ? -most : turn;
  const float angle = have + turn;
  // The angle last set, on the rotation it gave: setting it again would store the same bits.
  if (set_ && ql::SameBits(angle, setAngle_) && ql::SameBits(rotation, setRotation_)) return;
  object().SetLocalEulerAngles({0, 0, angle});
  set_ = true;
  setAngle_ = angle;
  setRotation_ = object().localRotation();
}

void TadFacing::Describe(ql::ClassBuilder<TadFacing>& c) { c.Field("turnSpeed", &TadFacing::turnSpeed); }

void TadPondFit::OnUpdate() {
  const ql::Screen& screen = ql::Camera::ScreenOf(engine());
  ql::Rect safe = screen.safeArea();
  ql::Vec2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
  if (safe.x != fitted_.x || safe.y != fitted_.y || safe.width != fitted_.width || safe.height != fitted_.height ||
      size != screen_)
    Fit();
}

void TadPondFit::Fit() {
  ql::Camera* camera = object().Get<ql::Camera>();
  const ql::Screen& screen = ql::Camera::ScreenOf(engine());
  ql::Rect safe = screen.safeArea();
  // Recorded before the checks below, so an unusable area is not tried again until the screen
  // changes.
  fitted_ = safe;
  screen_ = {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
  if (!camera || safe.width <= 0 || safe.height <= 0 || halfWidth <= 0 || halfHeight <= 0) return;
  // The tighter direction decides. With the default half-extents, a safe area of 1140 x 1230
  // pixels allows 200 across but 100 down, so 100 is used; a screen 1300 high then gives size 6.5.
  float pixelsPerUnit = std::min(safe.width / (2 * halfWidth), safe.height / (2 * halfHeight));
  camera->size = screen_.y / (2 * pixelsPerUnit);
  // The pond's centre, the world origin, goes to the safe area's centre.
  ql::Vec2 off = (screen_ * 0.5f - safe.center()) / pixelsPerUnit;
  ql::Vec3 p = object().position();
  object().SetPosition({off.x, off.y, p.z});
}

void TadPondFit::Describe(ql::ClassBuilder<TadPondFit>& c) {
  c.Field("halfWidth", &TadPondFit::halfWidth).Field("halfHeight", &TadPondFit::halfHeight);
}

void TadRipple::OnUpdate() {
  const ql::Input* in = engine().System<ql::Input>();
  ql::Vec3 at;
  if (!in || !in->pointerPressed() || !PointerInWorld(engine(), &at)) return;
  object().SetPosition(at);
  if (ql::Animator* a = object().Get<ql::Animator>()) a->Play();
}

}  // namespace quillop
