// Tadpole game, the hazards: the one spawner, the bars that sweep the pond and the followers.
// The spawner's five entries are `tadobst` records on its child objects (a template and the
// half-widths of where it appears).
#pragma once

#include "platform/core/routine.h"
#include "platform/data/class_registry.h"

namespace quillop {

class Tadpole;

// A template and the half-widths of its spawn area (for a bar: the x or y of its start edge).
class tadobst : public ql::BehaviourOf<tadobst> {
 public:
  ql::TemplateRef obstacle;
  float xclamp = 0;
  float yclamp = 0;
  static void Describe(ql::ClassBuilder<tadobst>& c);
};

class tadobstspawner : public ql::BehaviourOf<tadobstspawner> {
 public:
  static constexpr float kPairGap = 4;         // seconds between the two followers of a pair
  static constexpr float kFollowerCheck = 10;  // seconds between follower checks
  static constexpr float kFollowerReach = 7;   // a pair appears within this of the tadpole
  // ... and no nearer than the tadpole swims in this time, so it has time to get away.
  static constexpr float kFollowerClearTime = 0.5f;
  static constexpr int kFollowerRedraws = 32;
  static constexpr float kPointDelay = 0.1f;
  static constexpr float kPointCleanup = 2, kFollowerCleanup = 1;  // while the round is over

  static tadobstspawner* instance;  // the live spawner

  ql::Ref<tadobst> point, horizontalobst, verticleobst, enemyfollow, projectenemy;
  bool left = false;  // vertical bars start at the left edge and move right
  bool up = false;    // horizontal bars start at the top edge and move down

  tadobstspawner() = default;
  tadobstspawner(const tadobstspawner& o) = default;
  ~tadobstspawner() override;

  void OnCreate() override;
  void OnStart() override { RandomSpawnerChance(); }
  void OnUpdate() override;
  void OnDestroy() override;

  void SpawnHorizontal();
  void SpawnVerticle();
  ql::Routine SpawnPiont();
  ql::Routine SpawnProjectSpowner();
  ql::Routine SpawnEnemyFollow();

  static void Describe(ql::ClassBuilder<tadobstspawner>& c);

 private:
  void RandomSpawnerChance();
  // A spot drawn within the point's half-widths.
  ql::Vec3 PointSpot();
  // The tadpole's place plus `offset` (a disc draw × kFollowerReach), with the offset drawn again
  // while the spot would be nearer than FollowerClearance().
  ql::Vec3 FollowerSpot(ql::Vec2 offset);
  float FollowerClearance();
  bool ClearOfTadpole(ql::Vec3 spot);
  void Place(const ql::Ref<tadobst>& entry, ql::Vec3 at);
};

// The live tadpole (the round controller), or none.
Tadpole* LiveTadpole(ql::Engine& engine);
// The round is running: there is a live tadpole and its gameover is clear.
bool TadRoundRunning(ql::Engine& engine);

// A sweeping bar: moves along its own axis at 0.5 x `speed` units per second, the way the
// spawner's flag says, and at its turning line flips the flag, hands over to the next bar from
// that side (only while the round runs) and goes. `Bar` gives the axis, the flag and the line.
template <class Bar>
class TadBar : public ql::BehaviourOf<Bar> {
 public:
  void OnStart() override;
  void OnUpdate() override;
  void destroy();
  float speed() const { return speed_; }
  static void Describe(ql::ClassBuilder<Bar>& c) {
    c.Field("speed", &TadBar::speed_).template Op<&TadBar::destroy>("destroy");
  }

 private:
  float speed_ = 0;
};

// The horizontal bar: down while the spawner's `up` is set, else up; turns at y = -6 or 6.
class Horiobst : public TadBar<Horiobst> {
 public:
  static constexpr float kTurn = 6;
  static constexpr float kSpeedMin = 2.3f, kSpeedMax = 2.5f;
  static constexpr ql::Vec3 kAxis{0, 1, 0};
  static constexpr bool tadobstspawner::*kFlag = &tadobstspawner::up;
  static constexpr bool kNegativeWhenSet = true;
  static constexpr void (tadobstspawner::*kNext)() = &tadobstspawner::SpawnHorizontal;
};

// The vertical bar: right while the spawner's `left` is set, else left; turns at x = 3 or -3.
class vertobst : public TadBar<vertobst> {
 public:
  static constexpr float kTurn = 3;
  static constexpr float kSpeedMin = 1.5f, kSpeedMax = 2;
  static constexpr ql::Vec3 kAxis{1, 0, 0};
  static constexpr bool tadobstspawner::*kFlag = &tadobstspawner::left;
  static constexpr bool kNegativeWhenSet = false;
  static constexpr void (tadobstspawner::*kNext)() = &tadobstspawner::SpawnVerticle;
};

// A follower: chases the tadpole and is gone 10 s after it appeared.
class tadenemy : public ql::BehaviourOf<tadenemy> {
 public:
  static constexpr float kLifetime = 10;
  static constexpr float kSpeedMin = 1.5f, kSpeedMax = 2;
  void OnStart() override;
  void OnUpdate() override;
  float speed() const { return speed_; }
  static void Describe(ql::ClassBuilder<tadenemy>& c);

 private:
  float speed_ = 1.5f;
  ql::Ref<Tadpole> tadpole;
};

}  // namespace quillop
