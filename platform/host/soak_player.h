// A seeded random player for long unattended runs of one scene: it drags, taps, presses the
// scene's controls (start, revive, restart ...), watches or closes adverts, and records what it
// saw. Its draws come from a generator of its own, so the game's random source is untouched.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/random.h"

namespace ql {

class Runtime;

struct SoakReport {
  long long frames = 0;
  size_t maxObjects = 0;
  int sceneLoads = 0;  // times the scene had to be opened again (a control left it)
  int controlPresses = 0;
  int adverts = 0;             // full-screen adverts it watched or closed
  long long allocations = -1;  // heap allocations inside the soak's frames; -1: not counted
  double allocationsPerFrame() const {
    return frames > 0 && allocations >= 0 ? double(allocations) / double(frames) : -1;
  }
};

class SoakPlayer {
 public:
  SoakPlayer(Runtime& runtime, uint64_t seed);
  // Plays `scene` for `seconds` of simulated time in frames of 1/60 s.
  SoakReport Play(int scene, double seconds);

 private:
  void Act();
  // One frame of the app; the heap allocations it made are the report's (not the player's own).
  void Frame();
  bool PressRandomControl();
  Runtime& rt_;
  Random random_;
  bool held_ = false;
  float x_ = 0, y_ = 0;
  SoakReport report_;
};

}  // namespace ql
