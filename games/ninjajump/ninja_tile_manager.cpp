/*
 * Keeps a trail of platforms ahead of the ninja and eases the main camera along it. Start places
 * two platforms through Place, which remembers the newest in last_ so that the next one keeps its
 * distance. CreateNewPlatformAndLerp adds one more platform and sets lerpcamera, and OnUpdate then
 * moves the camera each frame until lerpthecamera clears the flag.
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
  if (const ql::Object* last = last_.get()) {
    // A landing before the glide ends (or on the same platform) reads a camera that has not moved
    // on: the range would reach back over the last platform.
    float shift = last->position().x + minspacing_ - xFrom;
    // Both ends move together, so the range keeps its width: with the last platform at -1 and
    // minspacing 2.3, a range of 1 to 2 becomes 1.3 to 2.3.
    if (shift > 0) {
      xFrom += shift;
      xTo += shift;
    }
  }
  ql::Random& random = engine().random();
  float x = random.Range(xFrom, xTo);
  float y = random.Range(miny_, maxy_);
  ql::Vec3 at{x, y, 0};
  if (ql::Object* tpl = platform_.get()) last_ = &engine().Instantiate(*tpl, at);
  return at;
}

void Ninjatilemanager::CreateInitialPlatform() {
  last_ = nullptr;  // a fresh start: the platforms before it are being removed
  ql::Vec3 first = Place(minx_, minx_ + 1);
  if (ql::Object* ninja = player_.get()) ninja->SetPosition({first.x, first.y + kNinjaAbove, 0});
  Place(maxx_ - 1, maxx_);
}

void Ninjatilemanager::CreateNewPlatform() {
  ql::Object* cam = MainCameraObject(engine());
  // With the camera at 0 and maxx 2, x is drawn from 4.5 to 5, before any shift.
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
  // Capped at 1 so that a long frame lands on the target and does not overshoot it.
  float t = std::min(lerptime_ * engine().time().deltaTime, 1.0f);
  p.x += (lerpx_ - p.x) * t;
  cam->SetPosition(p);
  // Each step covers only a fraction of the remaining gap, so waiting for exact arrival could keep
  // the glide running.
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
      .Field("minspacing", &Ninjatilemanager::minspacing_)
      .Op<&Ninjatilemanager::CreateInitialPlatform>("CreateInitialPlatform");
}

}  // namespace quillop
