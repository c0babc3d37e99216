#pragma once

#include <cstdint>

namespace ql {

struct Time {
  float deltaTime = 0;  // this frame's scaled duration
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;       // scaled seconds since launch
  double sceneTime = 0;  // scaled seconds since the active scene loaded
  uint64_t frame = 0;    // frames run since launch
};

}  // namespace ql
