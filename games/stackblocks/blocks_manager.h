// Stack blocks game: a tile swings over the tower, alternately along x and z, and every tap drops
// it. The overhang is cut off and falls as rubble; a drop within ERROR_MARGIN snaps onto the tile
// below, pays a coin and, on a streak, grows the tile back. A drop that misses ends the round.
// The tower sinks one tile a drop; its tiles are the root's children, reused as a ring. The
// behaviour on the tower's root is also the round controller, with the run's score and coins
// class-wide: its revival reloads the scene.
#pragma once

#include <array>
#include <vector>

#include "platform/physics3d/physics3d.h"
#include "platform/render/color8.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "round/round_controller.h"

namespace quillop {

class BlocksManager : public RoundControllerOf<BlocksManager, int32_t> {
 public:
  static constexpr float BOUND_SIZE = 3.5f;
  static constexpr float ERROR_MARGIN = 0.3f;
  static constexpr float STACK_MOVING_SPEED = 5.0f;
  static constexpr float STACK_BOUND_GAIN = 0.25f;
  static constexpr int32_t COMBO_START_GAIN = 3;

  static constexpr float kTileHeight = 0.95f;
  static constexpr float kSwingAmplitude = 5;
  static constexpr float kEffectHeight = -0.75f;
  static constexpr float kRubbleLife = 2;   // seconds before a piece goes back to the pool
  static constexpr size_t kRubblePool = 8;  // pieces in flight at once; the oldest is reused
  // Draw order: a tile at level n draws at 2n (nothing below another ever hides it from a camera
  // that looks down); a falling piece behind the tower draws just above the highest level wholly
  // below it, one in front of the tower over every tile.
  static constexpr int32_t kInFrontOrder = 1 << 30;

  // The run's score and coins (registered as "score" and "coin"): they survive the reload that
  // revives the round, so they are class-wide, beside the contract's per-scene score and coin.
  static inline int32_t runScore = 0;
  static inline int32_t runCoins = 0;

  std::vector<ql::Color> gameColors;        // four until the scene sets them (see the constructor)
  ql::Color stackmat = ql::Color::White();  // the rubble's material: the base colour of its mesh
  ql::ObjectRef GAMEPLAYPANNEL;
  ql::Ref<ql::ParticleSystem> perfectparticle;
  ql::Ref<ql::Label> perfecttext;  // "Perfect!" and the run of perfect drops, played by its Animator

  BlocksManager();
  BlocksManager(const BlocksManager&) = default;
  ~BlocksManager() override;

  void OnStart() override;
  void OnUpdate() override;

  void gameplay();
  bool PlaceTile();
  void SpawnTile();
  void MoveTile();
  void EndGame();
  void CreateRubble(ql::Vec3 pos, ql::Vec3 scale);
  void ColorMesh(ql::MeshRenderer& mesh);
  void ShowPerfect();
  void ColourMesh(ql::MeshRenderer& mesh);
  static ql::Color8 Lerp4(ql::Color8 a, ql::Color8 b, ql::Color8 c, ql::Color8 d, float t);
  // The gradient's colour for a tower height.
  ql::Color8 ColourAt(int32_t height) const;
  void Continue() override;

  // What tests look at.
  ql::Object* movingTile() const;
  int32_t stackIndex() const { return stackIndex_; }
  int32_t scoreCount() const { return scoreCount_; }
  int32_t combo() const { return combo_; }
  ql::Vec2 stackBounds() const { return stackBounds_; }
  bool isMovingOnX() const { return IsMovingOnX_; }
  ql::Vec3 lastTilePosition() const { return LastTilePosition_; }
  ql::Vec3 desiredPosition() const { return desiredPosition_; }
  float secondaryPosition() const { return secondaryPosition_; }
  size_t tileCount() const { return theStack_.size(); }
  ql::Object* tile(size_t i) const { return i < theStack_.size() ? theStack_[i].get() : nullptr; }
  // Pieces of rubble falling now.
  size_t rubbleInFlight() const;
  const std::array<ql::ObjectRef, kRubblePool>& rubble() const { return rubble_; }
  // The phase of the swing: tests put the tile where they want it.
  void SetTileTransition(float phase) { tileTransition_ = phase; }

  static void Describe(ql::ClassBuilder<BlocksManager>& c);

 protected:
  int32_t& roundCoins() override { return runCoins; }
  void OnRoundLeft() override {
    runCoins = 0;
    runScore = 0;
  }
  double scoreValue() const override { return static_cast<double>(runScore); }

 private:
  void PaintTile(ql::Object& tile);
  void SetTileLevel(ql::Object& tile, int32_t level);
  void BuildRubblePool();
  // Pieces due back go to the pool; falling pieces take their draw order.
  void UpdateFalling();
  bool InFrontOfTower(ql::Vec3 piece, ql::Vec3 tile) const;
  void OrderFalling(ql::Object& piece, bool inFront) const;

  std::vector<ql::ObjectRef> theStack_;
  int32_t stackIndex_ = 0;
  float tileTransition_ = 0;
  float tileSpeed_ = 2;
  int32_t scoreCount_ = 0;
  bool IsMovingOnX_ = true;
  float secondaryPosition_ = 0;
  ql::Vec3 desiredPosition_{};
  ql::Vec3 LastTilePosition_{};
  int32_t combo_ = 0;
  ql::Vec2 stackBounds_{BOUND_SIZE, BOUND_SIZE};
  float prtincdst_ = 1.2f;

  std::array<ql::ObjectRef, kRubblePool> rubble_{};
  std::array<double, kRubblePool> rubbleUntil_{};  // scene time at which each piece goes back
  std::array<bool, kRubblePool> rubbleInFront_{};
  ql::ObjectRef missedTile_;
  bool missedInFront_ = false;
};

}  // namespace quillop
