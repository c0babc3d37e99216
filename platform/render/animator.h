// Keyframed animation of the object's local transform and alpha, with named events.
// Every channel array is as long as keyTimes; an empty one is not animated. Values are linearly
// interpolated between keys. Playback advances in OnUpdate with the scaled frame time x speed.
// Events: when playback passes eventTimes[i], the first behaviour on this object that has the
// registered operation eventNames[i] runs it; each event fires once per pass through the clip,
// also when one frame jumps over it or over the loop's end.
#pragma once

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/data/class_registry.h"

namespace ql {

class Animator : public BehaviourOf<Animator> {
 public:
  static constexpr bool kReusedByAssignment = true;
  std::vector<float> keyTimes;  // seconds, ascending
  std::vector<Vec3> positions;  // local
  std::vector<Vec3> scales;     // local
  std::vector<Vec3> rotations;  // local Euler angles, degrees
  std::vector<float> alphas;    // the CanvasGroup's alpha, else the SpriteRenderer's, Image's or Label's colour alpha
  bool loop = false;
  bool playOnStart = true;
  float speed = 1;
  std::vector<float> eventTimes;  // seconds; within one frame events fire in list order
  std::vector<std::string> eventNames;
  bool fireEvents = true;

  void Play();  // from the start
  void Stop();  // holds the current pose
  float time() const { return state_.time; }
  bool isPlaying() const { return state_.playing; }
  float length() const { return keyTimes.empty() ? 0 : keyTimes.back(); }
  // Puts the object in the pose at time t, without moving playback.
  void Sample(float t);

  void OnStart() override;
  void OnUpdate() override;

  static void Describe(ClassBuilder<Animator>& c) {
    c.Field("keyTimes", &Animator::keyTimes)
        .Field("positions", &Animator::positions)
        .Field("scales", &Animator::scales)
        .Field("rotations", &Animator::rotations)
        .Field("alphas", &Animator::alphas)
        .Field("loop", &Animator::loop)
        .Field("playOnStart", &Animator::playOnStart)
        .Field("speed", &Animator::speed)
        .Field("eventTimes", &Animator::eventTimes)
        .Field("eventNames", &Animator::eventNames)
        .Field("fireEvents", &Animator::fireEvents)
        .Op<&Animator::Play>("Play")
        .Op<&Animator::Stop>("Stop");
  }

  // A frame that spans more loops than this fires each event at most this many times.
  static constexpr int kMaxPassesPerFrame = 16;

 private:
  void Advance(float seconds);
  // Fires events in (from, to], or [from, to] at the start of a pass; false when an event stopped
  // or restarted playback, or took the object away.
  bool FireEvents(float from, float to, bool includeFrom);
  void SetAlpha(float a);

  // Playback is not copied: a clone starts stopped, like a fresh animator.
  struct Playback {
    float time = 0;
    bool playing = false;
    bool atPassStart = false;
    unsigned serial = 0;  // changes on Play and Stop, so an event can tell it was interrupted
    bool warnedMissingEvent = false;
    Playback() = default;
    Playback(const Playback&) {}
    Playback& operator=(const Playback&) {
      *this = Playback{};  // NOLINT: the move assignment below, never this one
      return *this;
    }
    Playback& operator=(Playback&&) = default;
  };
  Playback state_;
};

}  // namespace ql
