// A player for the Sliding man scene, used by its tests and its benchmark: it watches the spikes
// in each runner's half and sends the runner away from the nearest one that has not yet passed
// it, as soon as that spike comes within reach of a thumb's reaction.
#pragma once

#include <cmath>
#include <vector>

#include "games/slidingman/slidingman.h"
#include "platform/core/engine.h"

namespace quillop::test {

class SlidePilot {
 public:
  static constexpr float kLookAhead = 2.0f;  // units below the runner: about 0.67 s at speed 3
  static constexpr float kPassed = 0.65f;    // a spike this far above the runner has passed it

  // Presses the runners' buttons where a player would; returns the presses made.
  int Step(ql::Engine& e) {
    e.FindAll(runners_);
    e.FindAllWithTag("obstacles", spikes_);
    int presses = 0;
    for (SlideMan* man : runners_) {
      if (!Threatened(*man)) continue;
      if (man->lplayer)
        man->Leftbutton();
      else
        man->rightbutton();
      ++presses;
    }
    return presses;
  }

 private:
  bool Threatened(const SlideMan& man) const {
    ql::Vec3 at = man.object().position();
    const ql::Object* nearest = nullptr;
    for (const ql::Object* s : spikes_) {
      ql::Vec3 p = s->position();
      if ((p.x < 0) != man.lplayer || p.y > at.y + kPassed || p.y < at.y - kLookAhead) continue;
      if (!nearest || p.y > nearest->position().y) nearest = s;
    }
    return nearest && std::fabs(man.targetX() - nearest->position().x) < 0.1f;
  }

  std::vector<SlideMan*> runners_;
  std::vector<ql::Object*> spikes_;
};

}  // namespace quillop::test
