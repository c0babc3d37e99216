/*
 * Picks the camera that draws and freezes its transform and lens into a CameraView, which does the
 * projecting. The point conversions build a new view on each call, so they follow the object's
 * current position and the current screen size.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"

namespace ql {

Camera* Camera::Main(Engine& engine) {
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  engine.ForEachOfType(typeid(Camera), [&](Behaviour& b) {
    auto* c = static_cast<Camera*>(&b);
    if (!first) first = c;
    if (!tagged && b.object().CompareTag("MainCamera")) tagged = c;
  });
  return tagged ? tagged : first;
}

const Screen& Camera::ScreenOf(Engine& engine) {
  if (auto* r = engine.System<Renderer>()) return r->screen();
  if (auto* ui = engine.System<UiSystem>()) return ui->screen();
  // With neither system present, conversions still get a fixed size to work with.
  static const Screen reference(static_cast<int>(Canvas::kReferenceWidth), static_cast<int>(Canvas::kReferenceHeight));
  return reference;
}

CameraView Camera::ViewOn(const Screen& screen) const {
  CameraView v;
  const Object& o = object();
  Quat r = o.rotation();
  v.position = o.position();
  v.right = r.Rotate({1, 0, 0});
  v.up = r.Rotate({0, 1, 0});
  v.forward = r.Rotate({0, 0, 1});
  v.orthographic = orthographic;
  v.halfWidth = screen.width() * 0.5f;
  v.halfHeight = screen.height() * 0.5f;
  v.centerX = v.halfWidth;
  v.centerY = v.halfHeight;
  // The floor keeps a zero or negative size from dividing by zero. On a screen 1920 high, size 5
  // gives 960 / 5 = 192 pixels per unit.
  v.pixelsPerUnit = v.halfHeight / std::max(size, 1e-4f);
  // Keeps the tangent positive and finite: 0 degrees would divide by zero, and 180 has no finite
  // tangent.
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  v.focal = v.halfHeight / std::tan(fov * 0.5f * kDegToRad);
  v.nearClip = nearClip;
  v.farClip = farClip;
  return v;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 pixel) const { return ViewOn(ScreenOf(engine())).Unproject(pixel); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewOn(ScreenOf(engine())).Project(world); }

}  // namespace ql
