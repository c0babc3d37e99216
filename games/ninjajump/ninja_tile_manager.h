// Places the ninja's platforms and glides the camera after every scoring landing. Only the
// camera's x ever moves here. Each platform stands at least `minspacing` beyond the last one, so
// none overlaps another and the ninja cannot be wedged between two.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

class Ninjatilemanager : public ql::BehaviourOf<Ninjatilemanager> {
 public:
  static constexpr float kStopShort = 0.07f;   // the glide ends this far short of its target
  static constexpr float kAheadFactor = 2.5f;  // new platforms stand 2.5 × maxx ahead of the camera
  static constexpr float kNinjaAbove = 2;

  bool lerpcamera = false;  // a camera glide is under way

  void OnStart() override;
  void OnUpdate() override;

  // The first two platforms and the ninja above the first one.
  void CreateInitialPlatform();
  // One new platform ahead of the camera, and a glide towards lerpPosition + maxx.
  void CreateNewPlatformAndLerp(float lerpPosition);

  float lerpx() const { return lerpx_; }
  float maxx() const { return maxx_; }
  float minspacing() const { return minspacing_; }
  static void Describe(ql::ClassBuilder<Ninjatilemanager>& c);

 private:
  void CreateNewPlatform();
  void lerpthecamera();
  // Draws x over [xFrom, xTo], moved on as a whole when xFrom comes nearer than minspacing to the
  // last platform, then y over [miny, maxy], and places a platform there.
  ql::Vec3 Place(float xFrom, float xTo);

  ql::ObjectRef player_;
  ql::TemplateRef platform_;
  float minx_ = -2;
  float maxx_ = 2;
  float miny_ = -4.5f;
  float maxy_ = -3.2f;
  float lerptime_ = 1.5f;
  float lerpx_ = 0;
  // Centre to centre: a platform's width and then some more than the ninja's, so a ninja beside
  // a platform's side cannot stand on the one before it.
  float minspacing_ = 2.3f;
  ql::ObjectRef last_;  // the platform placed last, while it lives
};

}  // namespace quillop
