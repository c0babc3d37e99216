// The eye of the world picture. It looks along its forward, +z when unrotated, so the usual 2D
// camera sits at z = -10 and sees the z = 0 plane with its own x, y at the centre of the screen.
// Only the main camera draws: the first live Camera on an object tagged "MainCamera", else the
// first live Camera.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"
#include "platform/render/camera_view.h"
#include "platform/ui/screen.h"

namespace ql {

class Engine;

class Camera : public BehaviourOf<Camera> {
 public:
  bool orthographic = true;
  float size = 5;          // orthographic: half the visible height, in world units
  float fieldOfView = 60;  // perspective: vertical, degrees
  float nearClip = 0.3f;   // perspective only: orthographic cameras see every depth
  float farClip = 1000;
  Color backgroundColor{0.08f, 0.09f, 0.12f, 1};

  static Camera* Main(Engine& engine);

  // Pixels of the renderer's screen (the UI system's, else a 1080 x 1920 one). For perspective
  // cameras pixel.z is the distance along forward; the result's z is that distance too.
  Vec3 ScreenToWorldPoint(Vec3 pixel) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;

  CameraView ViewOn(const Screen& screen) const;
  // The screen the camera's conversions use.
  static const Screen& ScreenOf(Engine& engine);

  static void Describe(ClassBuilder<Camera>& c) {
    c.Field("orthographic", &Camera::orthographic)
        .Field("size", &Camera::size)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("backgroundColor", &Camera::backgroundColor);
  }
};

}  // namespace ql
