// Turns frame times into a whole number of fixed steps, as physics needs: the remainder carries
// over to the next frame, and a long frame runs at most `maxSteps` and drops the rest rather than
// falling further and further behind.
#pragma once

#include <cmath>

namespace ql {

class FixedStepClock {
 public:
  FixedStepClock(float step, int maxSteps) : step_(step), maxSteps_(maxSteps) {}

  // How many steps this frame runs.
  int Advance(float deltaTime) {
    if (!(deltaTime > 0)) return 0;
    accumulator_ += deltaTime;
    // The tolerance lets sixty frames of 1/60 s make fifty steps of 0.02 s, not forty-nine.
    constexpr double kSlack = 1e-6;
    int steps = 0;
    while (accumulator_ + kSlack >= step_) {
      if (steps == maxSteps_) {
        accumulator_ = std::fmod(accumulator_, static_cast<double>(step_));
        break;
      }
      accumulator_ -= step_;
      ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
  }

 private:
  float step_;
  int maxSteps_;
  double accumulator_ = 0;
};

}  // namespace ql
