/*
 * Places platforms at random spots and eases the camera toward a target x. The start lays two
 * platforms and the ninja; each later CreateNewPlatformAndLerp adds one platform and sets
 * lerpcamera, which keeps OnUpdate gliding until the camera is near lerpx_.
 */
#include "games/ninjajump/ninja_tile_manager.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"

namespace quillop {

namespace {
ql::Object* MainCameraObject(ql::Engine& engine) {
  ql::Camera* cam = ql::Camera::Main(engine);
  return cam ? &cam->object() : nullptr;
}
}  // namespace

void Ninjatilemanager::OnStart() { CreateInitialPlatform(); }

void Ninjatilemanager::OnUpdate() {
  if (lerpcamera) lerpthecamera();
}

ql::Vec3 Ninjatilemanager::Place(float xFrom, float xTo) {
  ql::Random& random = engine().random();
  float x = random.Range(xFrom, xTo);
  float y = random.Range(miny_, maxy_);
  ql::Vec3 at{x, y, 0};
  // Without a template nothing is created, yet the drawn spot is still returned, so the ninja can
  // be placed.
  if (ql::Object* tpl = platform_.get()) engine().Instantiate(*tpl, at);
  return at;
}

// With minx -2 and maxx 2, the first platform lands between -2 and -1, the second between 1 and 2.
void Ninjatilemanager::CreateInitialPlatform() {
  ql::Vec3 first = Place(minx_, minx_ + 1);
  if (ql::Object* ninja = player_.get()) ninja->SetPosition({first.x, first.y + kNinjaAbove, 0});
  Place(maxx_ - 1, maxx_);
}

void Ninjatilemanager::CreateNewPlatform() {
  ql::Object* cam = MainCameraObject(engine());
  // Measured from where the camera stands now: at x 0 with maxx 2, the platform lands between 4.5
  // and 5.
  float x0 = (cam ? cam->position().x : 0) + kAheadFactor * maxx_;
  Place(x0 - 0.5f, x0);
}

void Ninjatilemanager::CreateNewPlatformAndLerp(float lerpPosition) {
  CreateNewPlatform();
  lerpcamera = true;
  lerpx_ = lerpPosition + maxx_;
}

void Ninjatilemanager::lerpthecamera() {
  ql::Object* cam = MainCameraObject(engine());
  if (!cam) return;
  ql::Vec3 p = cam->position();
  // The cap keeps a long frame from carrying the camera past its target.
  float t = std::min(lerptime_ * engine().time().deltaTime, 1.0f);
  p.x += (lerpx_ - p.x) * t;
  cam->SetPosition(p);
  // Each step covers only a share of what is left, so the glide needs a margin to end.
  if (p.x >= lerpx_ - kStopShort) lerpcamera = false;
}

void Ninjatilemanager::Describe(ql::ClassBuilder<Ninjatilemanager>& c) {
  c.Field("player", &Ninjatilemanager::player_)
      .Field("platform", &Ninjatilemanager::platform_)
      .Field("minx", &Ninjatilemanager::minx_)
      .Field("maxx", &Ninjatilemanager::maxx_)
      .Field("miny", &Ninjatilemanager::miny_)
      .Field("maxy", &Ninjatilemanager::maxy_)
      .Field("lerptime", &Ninjatilemanager::lerptime_)
      .Field("lerpcamera", &Ninjatilemanager::lerpcamera)
      .Field("lerpx", &Ninjatilemanager::lerpx_)
      .Op<&Ninjatilemanager::CreateInitialPlatform>("CreateInitialPlatform");
}

}  // namespace quillop
