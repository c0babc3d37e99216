#pragma once

namespace quillop {

// Where GameOver's first step plays the Out sound.
enum class OutSound {
  kUnlessOver,   // only when gameover is still false: a second fatal event is silent
  kAlways,       // Colour jump: every GameOver plays it
  kCallerPlays,  // Stack blocks: the game plays it before calling GameOver
};

// Where a game's controller departs from the shared round steps. The hooks a game needs beyond
// these (what its Continue repairs, a class-wide score reset) are the virtual calls of
// RoundController.
struct RoundRules {
  const char* bestKey = "";
  bool backKeyPaysCoins = true;  // the Circle game's back key only goes home
  bool whitenOnSummary = false;  // Circle, Hop ball, Sliding man: labels turn white on the summary
  OutSound outSound = OutSound::kUnlessOver;
  bool readBestOnGameOver = true;  // Colour jump shows its best field without reading the key
};

}  // namespace quillop
