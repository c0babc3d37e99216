// What both physics systems do at frame step 3: log, once, the gravity SetGravity held within
// bounds (it has no engine to log through), then run the frame's whole fixed steps.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/core/fixed_step.h"
#include "platform/core/log.h"

namespace ql {

class PhysicsStepper {
 public:
  PhysicsStepper(float step, int maxSteps) : clock_(step, maxSteps) {}

  template <class StepOnce>
  void Run(Log& log, float scaledDeltaTime, StepOnce stepOnce) {
    if (!gravityNote_.empty() && !gravityLogged_) {
      log.Write(gravityNote_);
      gravityLogged_ = true;
    }
    for (int steps = clock_.Advance(scaledDeltaTime); steps > 0; --steps) {
      stepOnce();
      ++stepCount_;
    }
  }

  // Only the first held gravity is noted.
  bool gravityNoted() const { return !gravityNote_.empty(); }
  void NoteGravity(std::string line) { gravityNote_ = std::move(line); }
  uint64_t stepCount() const { return stepCount_; }

 private:
  FixedStepClock clock_;
  uint64_t stepCount_ = 0;
  std::string gravityNote_;
  bool gravityLogged_ = false;
};

}  // namespace ql
