#pragma once

namespace quillop {

// Where a game's controller departs from the shared round steps.
struct RoundRules {
  const char* bestKey = "";
  bool backKeyPaysCoins = true;   // the Circle game's back key only goes home
  bool whitenOnSummary = false;   // Circle, Hop ball, Sliding man: labels turn white on the summary
};

}  // namespace quillop
