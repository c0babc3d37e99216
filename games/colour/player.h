// Colour jump game: every tap sends the ball straight up; it may touch only segments of its own
// colour. A gate in each obstacle scores and places the next obstacle above; a colour changer
// gives a new colour and a coin. The ball's behaviour is also the round controller.
#pragma once

#include <string>
#include <vector>

#include "platform/physics2d/physics2d.h"
#include "platform/render/render.h"
#include "round/round_controller.h"

namespace quillop {

class player : public RoundControllerOf<player, int32_t> {
 public:
  static constexpr bool kReusedByAssignment = true;  // a reload keeps its lists' storage
  static constexpr float kNextObstacleAbove = 11;
  static constexpr float kFloorDropOnGameOver = 5;
  // After a revival the camera comes down to this far above the floor, as at the start (floor −3).
  static constexpr float kFloorBelowCamera = 3;
  static constexpr const char* kColourNames[4] = {"BLUE", "YELLOW", "PINK", "PURPLE"};

  // Class-wide: the round's points survive a reload of the scene (hides the base's instance score).
  static inline int32_t score = 0;

  int32_t jumpforce = 0;            // upward speed a tap gives, units per second
  ql::Ref<ql::Rigidbody2D> circle;  // the ball's body
  std::string currentcolor;
  ql::Ref<ql::SpriteRenderer> sr;        // the ball's sprite, tinted with its colour
  ql::Color blue, pink, yellow, purple;  // the tint of each colour name
  std::vector<ql::TemplateRef> obstacles;
  bool gameplay = true;     // the round runs: taps and contacts count
  float clamp = -3;         // the floor: the lowest y the ball may have
  ql::ObjectRef Colorbump;  // the start panel

  player()
      : RoundControllerOf(RoundRules{"Colorswitchbest", /*backKeyPaysCoins=*/true, /*whitenOnSummary=*/false,
                                     OutSound::kAlways, /*readBestOnGameOver=*/false}) {}
  player(const player&) = default;
  player& operator=(const player&) = default;  // reused by assignment: the same as a copy

  void OnStart() override;
  void OnUpdate() override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;
  void Continue() override;

  static void Describe(ql::ClassBuilder<player>& c);
  // From a revival to the next tap: the ball falls to the lowered floor and the camera follows.
  bool settling() const { return settling_; }

 protected:
  double scoreValue() const override { return score; }
  void AfterGameOverVibrate() override;
  void OnRoundLeft() override { score = 0; }

 private:
  void setRandomcolor();
  void Scored(ql::Object& gate);
  void HoldOnFloor();
  bool settling_ = false;
};

}  // namespace quillop
