#include "games/colour/colour_world.h"

#include <algorithm>

#include "platform/core/engine.h"

namespace quillop {

void followcam::OnUpdate() {
  ql::Object* ball = Player.get();
  if (!ball) return;
  ql::Engine& e = engine();
  ql::Object& cam = object();
  // Each step reads the positions afresh: GameOver and the moves before it may change them.
  if (cam.position().y > ball->position().y + kFallLimit)
    if (player* p = e.FindFirst<player>()) p->GameOver();
  if (ball->position().y > cam.position().y) {
    ql::Vec3 c = cam.position();
    cam.SetPosition({c.x, ball->position().y, c.z});
  }
  if (player* p = e.FindFirst<player>(); p && !p->gameplay) {
    ql::Vec3 c = cam.position();
    cam.SetPosition({c.x, ball->position().y + kAboveFallenBall, c.z});
  } else if (p && p->settling()) {
    // A revived ball falls to a floor 5 below where it was lost: the camera comes down with it,
    // no lower than the start's view of the floor, so the ball rests in the picture.
    ql::Vec3 c = cam.position();
    float want = std::max(ball->position().y + kAboveFallenBall, p->clamp + player::kFloorBelowCamera);
    if (c.y > want) cam.SetPosition({c.x, want, c.z});
  }
}

void followcam::Describe(ql::ClassBuilder<followcam>& c) { c.Field("Player", &followcam::Player); }

void obstacle::OnStart() { Player = engine().FindFirst<player>(); }

void obstacle::OnUpdate() {
  player* p = Player.get();
  // An obstacle at y 11 goes once the ball is above 17.
  if (!p || p->object().position().y <= object().position().y + kBehind) return;
  engine().Destroy(object());
  engine().log().Write("transform.position.y");
}

void obstacle::Describe(ql::ClassBuilder<obstacle>&) {}

void rotatecolor::OnUpdate() { object().Rotate({0, 0, rotationspeed * engine().time().deltaTime}); }

void rotatecolor::Describe(ql::ClassBuilder<rotatecolor>& c) { c.Field("rotationspeed", &rotatecolor::rotationspeed); }

}  // namespace quillop
