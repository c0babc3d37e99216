/*
 * Runs the stacking round: the swinging tile, the cut at each drop, the falling pieces and their
 * draw order. A tap calls gameplay, where PlaceTile trims or snaps the tile and SpawnTile takes
 * the next one from the ring, or EndGame lets a missed tile fall. stackBounds_, LastTilePosition_
 * and secondaryPosition_ carry the result of one drop into the next. OnUpdate swings the tile,
 * eases the tower down and updates the falling pieces. scoreCount_ is the height of this tower,
 * while runScore also counts the drops made before a revival.
 */
#include "games/stackblocks/blocks_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gamekit/kept_storage.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "shell/music_vibrate.h"

namespace quillop {

namespace {

// One 8-bit channel blended in floats and truncated back.
uint8_t BlendChannel(uint8_t from, uint8_t to, float f) {
  const float a = static_cast<float>(from) / 255.0f, b = static_cast<float>(to) / 255.0f;
  // The cast drops the fraction: halfway from 0 to 255 gives 127, not 128.
  return static_cast<uint8_t>(std::clamp(a + (b - a) * f, 0.0f, 1.0f) * 255.0f);
}

ql::Color8 Blend(ql::Color8 from, ql::Color8 to, float f) {
  f = std::clamp(f, 0.0f, 1.0f);
  return {BlendChannel(from.r, to.r, f), BlendChannel(from.g, to.g, f), BlendChannel(from.b, to.b, f),
          BlendChannel(from.a, to.a, f)};
}

// The coordinate a tile swings along.
float& Along(ql::Vec3& v, bool onX) { return onX ? v.x : v.z; }

}  // namespace

BlocksManager::BlocksManager()
    : RoundControllerOf(
          RoundRules{"Stackblock", /*backKeyPaysCoins=*/true, /*whitenOnSummary=*/false, OutSound::kCallerPlays}) {
  // Taken before the fill, so that the four default colours are written into the list already
  // taken.
  KeptList<&BlocksManager::gameColors>::Take(*this);
  gameColors.assign(4, ql::Color{0, 0, 0, 0});
}

BlocksManager::~BlocksManager() {
  KeptList<&BlocksManager::gameColors>::Give(*this);
  KeptList<&BlocksManager::theStack_>::Give(*this);
}

ql::Color8 BlocksManager::Lerp4(ql::Color8 a, ql::Color8 b, ql::Color8 c, ql::Color8 d, float t) {
  // Blend clamps its factor, so a negative t gives plain a.
  if (t < 0.33f) return Blend(a, b, t / 0.33f);
  if (t < 0.66f) return Blend(b, c, (t - 0.33f) / 0.33f);
  return Blend(c, d, (t - 0.66f) / 0.66f);
}

ql::Color8 BlocksManager::ColourAt(int32_t height) const {
  ql::Color8 g[4];
  for (size_t i = 0; i < 4; ++i) g[i] = i < gameColors.size() ? ql::ToColor8(gameColors[i]) : ql::Color8{0, 0, 0, 0};
  // The sine repeats about every 25 levels. Heights 13 to 25 make it negative, which Lerp4 turns
  // into the first colour alone. Colours absent from the list count as transparent black.
  return Lerp4(g[0], g[1], g[2], g[3], std::sin(static_cast<float>(height) * 0.25f));
}

void BlocksManager::ColorMesh(ql::MeshRenderer& mesh) {
  // The whole mesh takes one colour, chosen by the current scoreCount_, so callers must paint
  // before or after the count moves on as they need.
  const std::span<ql::Color8> colours = mesh.colors();
  std::fill(colours.begin(), colours.end(), ColourAt(scoreCount_));
}

void BlocksManager::ColourMesh(ql::MeshRenderer& mesh) { ColorMesh(mesh); }

void BlocksManager::PaintTile(ql::Object& tile) {
  if (ql::MeshRenderer* mesh = tile.Get<ql::MeshRenderer>()) ColorMesh(*mesh);
}

void BlocksManager::SetTileLevel(ql::Object& tile, int32_t level) {
  // Tiles take even orders, which leaves an odd one between two levels for a falling piece.
  if (ql::MeshRenderer* mesh = tile.Get<ql::MeshRenderer>()) mesh->sortingOrder = 2 * level;
}

bool BlocksManager::InFrontOfTower(ql::Vec3 piece, ql::Vec3 tile) const {
  const ql::Camera* camera = ql::Camera::Main(engine());
  if (!camera) return false;
  // A negative product puts the piece on the camera's side of the tile, measured along the
  // camera's z axis.
  return ql::Dot(piece - tile, camera->object().rotation().Rotate({0, 0, 1})) < 0;
}

void BlocksManager::OrderFalling(ql::Object& piece, bool inFront) const {
  ql::MeshRenderer* mesh = piece.Get<ql::MeshRenderer>();
  if (!mesh) return;
  if (inFront) {
    mesh->sortingOrder = kInFrontOrder;
    return;
  }
  // The highest level whose tile lies wholly below the piece, in the tower's frame.
  const float bottom = mesh->bounds().min.y - object().position().y;
  // A tile reaches half its height above its level. With the piece's bottom at 3.0, floor(3.0 -
  // 0.475) is 2 and the order 5: over level 2, which draws at 4, and under level 3, at 6.
  mesh->sortingOrder = 2 * static_cast<int32_t>(std::floor(bottom - kTileHeight / 2)) + 1;
}

// With no tiles stackIndex_ is -1, which the cast turns into a huge index, and tile() answers
// null.
ql::Object* BlocksManager::movingTile() const { return tile(static_cast<size_t>(stackIndex_)); }

void BlocksManager::OnStart() {
  // A run that carries its score into this load was revived once already.
  if (runScore > 0) showrevivemenu = false;
  LoadBest();
  theStack_.clear();
  KeptList<&BlocksManager::theStack_>::Take(*this);
  for (size_t i = 0; i < object().childCount(); ++i) {
    ql::Object* t = object().child(i);
    theStack_.emplace_back(t);
    PaintTile(*t);
    SetTileLevel(*t, static_cast<int32_t>(std::lround(t->localPosition().y)));
  }
  // The last child swings first, and the ring is then walked downward.
  stackIndex_ = static_cast<int32_t>(theStack_.size()) - 1;
  // MoveTile lifts this tile to scoreCount_, so its draw level follows that height and not the one
  // it had in the scene.
  if (ql::Object* t = movingTile()) SetTileLevel(*t, scoreCount_);
  BuildRubblePool();
}

void BlocksManager::BuildRubblePool() {
  for (size_t i = 0; i < kRubblePool; ++i) {
    // A cube with a body, each part in what the last load's pieces left.
    ql::Object& piece = engine().CreateObject("Rubble");
    AddInKeptStorage<ql::BoxCollider3D>(piece).size = {1, 1, 1};
    ql::MeshRenderer& mesh = AddInKeptStorage<ql::MeshRenderer>(piece);
    mesh.mesh = "cube";
    mesh.color = stackmat;
    AddInKeptStorage<ql::Rigidbody3D>(piece);
    // The pieces wait inactive, which is how CreateRubble recognises a free one.
    piece.SetActive(false);
    rubble_[i] = &piece;
    rubbleUntil_[i] = 0;
  }
}

void BlocksManager::OnUpdate() {
  BackKeyStep();  // pays the run's coins and clears the run; the rest of the frame still runs
  if (!gameover && runScore > 0) {
    SetText(scoreLabel, ScoreText(runScore));
    SetBestAlpha(0);
  }
  MoveTile();
  // The tower covers a share of the remaining gap each frame, at most all of it.
  const float f = std::min(engine().time().deltaTime * STACK_MOVING_SPEED, 1.0f);
  const ql::Vec3 p = object().position();
  object().SetPosition(p + (desiredPosition_ - p) * f);
  UpdateFalling();
}

void BlocksManager::MoveTile() {
  if (gameover) return;
  ql::Object* t = movingTile();
  if (!t) return;
  tileTransition_ += engine().time().deltaTime * tileSpeed_;
  const float swing = kSwingAmplitude * std::sin(tileTransition_);
  const float height = static_cast<float>(scoreCount_);
  // The tile swings along one axis while secondaryPosition_ keeps it in line with the tile below
  // on the other.
  t->SetLocalPosition(IsMovingOnX_ ? ql::Vec3{swing, height, secondaryPosition_}
                                   : ql::Vec3{secondaryPosition_, height, swing});
}

void BlocksManager::gameplay() {
  if (theStack_.empty()) return;
  if (PlaceTile()) {
    // SpawnTile must run before the count goes up: it sinks the tower by the height just filled
    // and gives the new tile the draw level one above. MoveTile lifts that tile to the new height
    // at its next step.
    SpawnTile();
    ++scoreCount_;
    ++runScore;
    SetText(scoreLabel, ScoreText(runScore));
    ApplyBestScore();
  } else {
    EndGame();
  }
}

bool BlocksManager::PlaceTile() {
  ql::Object* t = movingTile();
  if (!t) return false;
  const bool onX = IsMovingOnX_;
  // A reference into stackBounds_: a cut or gain here changes the scale set below and the size of
  // the tiles that follow.
  float& width = onX ? stackBounds_.x : stackBounds_.y;
  ql::Vec3 world = t->position();
  ql::Vec3 last = LastTilePosition_;
  const float lastAlong = Along(last, onX), worldAlong = Along(world, onX);
  const float height = static_cast<float>(scoreCount_);
  const float d = std::fabs(lastAlong - worldAlong);
  if (d > ERROR_MARGIN) {
    combo_ = 0;
    // Traced with the last tile at 0, this one at 1 and a width of 3.5: d is 1 and the width
    // becomes 2.5. The kept part is centred at 0.5, from -0.75 to 1.75, and the cut piece, 1 wide,
    // at 1 + 1.25 = 2.25, from 1.75 to 2.75.
    width -= d;
    if (width <= 0) return false;  // a miss: the tile keeps its size and place
    ql::Vec3 local = t->localPosition();
    const float middle = (lastAlong + Along(local, onX)) / 2;
    t->SetLocalScale({stackBounds_.x, kTileHeight, stackBounds_.y});
    // The piece hangs over on the side the tile overshot (the tower may stand off the axis).
    ql::Vec3 scale = t->localScale();
    const float half = Along(scale, onX) / 2;
    ql::Vec3 centre = world;
    Along(centre, onX) += worldAlong > lastAlong ? half : -half;
    // Called before the tile moves to its new middle, because CreateRubble compares the piece with
    // the tile's present position.
    CreateRubble(centre, onX ? ql::Vec3{d, 1, scale.z} : ql::Vec3{scale.x, 1, d});
    t->SetLocalPosition(onX ? ql::Vec3{middle, height, last.z} : ql::Vec3{last.x, height, middle});
  } else {
    // combo_ is tested before it is raised, so the fifth perfect drop in a row is the first to
    // grow the tile, and it pays 3 + 1 coins.
    if (combo_ > COMBO_START_GAIN) {
      if (width > BOUND_SIZE) width = BOUND_SIZE;  // the cap comes before the gain
      width += STACK_BOUND_GAIN;
      t->SetLocalScale({stackBounds_.x, kTileHeight, stackBounds_.y});
      runCoins += 3;
    }
    ++combo_;
    ++runCoins;
    t->SetLocalPosition({last.x, height, last.z});
    // Placed before the burst: particles start where the effect stands when it plays.
    if (ql::ParticleSystem* effect = perfectparticle.get()) {
      effect->object().SetPosition({last.x, kEffectHeight, last.z});
      effect->shapeScale = {prtincdst_ * stackBounds_.x, prtincdst_ * stackBounds_.y, 0.5f};
      effect->Play();
    }
    // Runs after combo_ is raised, so the second perfect drop in a row already shows a count of 2.
    ShowPerfect();
    PlayEffect(engine(), &MusicVibrate::score);
  }
  ql::Vec3 placed = t->localPosition();
  // The position along the axis just used becomes the fixed coordinate of the next tile, which
  // swings along the other axis.
  secondaryPosition_ = Along(placed, onX);
  IsMovingOnX_ = !IsMovingOnX_;
  return true;
}

void BlocksManager::ShowPerfect() {
  ql::Label* callout = perfecttext.get();
  if (!callout) return;
  // Short enough for the label's own storage: a perfect drop allocates nothing.
  char text[32];
  if (combo_ > 1)
    std::snprintf(text, sizeof text, "Perfect! \u00D7%d", static_cast<int>(combo_));
  else
    std::snprintf(text, sizeof text, "Perfect!");
  SetText(perfecttext, text);
  if (auto* animator = callout->object().Get<ql::Animator>()) animator->Play();
}

void BlocksManager::SpawnTile() {
  ql::Object* placed = movingTile();
  if (!placed) return;
  // Read before stackIndex_ moves, while movingTile() is still the tile just dropped.
  LastTilePosition_ = placed->localPosition();
  // Steps down the ring and from 0 back to the last tile, so the tile taken is the one placed
  // longest ago once every tile has been used.
  if (--stackIndex_ < 0) stackIndex_ = static_cast<int32_t>(theStack_.size()) - 1;
  const float height = static_cast<float>(scoreCount_);
  desiredPosition_ = {0, -height, 0};
  ql::Object* next = movingTile();
  if (!next) return;
  next->SetLocalPosition({0, height, 0});
  // The new tile takes the size left by the last cut or gain.
  next->SetLocalScale({stackBounds_.x, kTileHeight, stackBounds_.y});
  PaintTile(*next);
  SetTileLevel(*next, scoreCount_ + 1);  // the height it swings at once the count moves on
}

void BlocksManager::EndGame() {
  // Played here because the constructor's rules choose OutSound::kCallerPlays.
  PlayEffect(engine(), &MusicVibrate::Out);
  gameover = true;
  // A tile that already has a body is left alone, so it never gets a second one.
  if (ql::Object* t = movingTile(); t && !t->Get<ql::Rigidbody3D>()) {
    AddInKeptStorage<ql::Rigidbody3D>(*t);
    missedTile_ = t;
    // LastTilePosition_ is in the tower's frame and must be turned into world space to compare
    // with the tile's position.
    missedInFront_ = InFrontOfTower(t->position(), object().TransformPoint(LastTilePosition_));
  }
  GameOver();
  if (ql::Object* panel = GAMEPLAYPANNEL.get()) panel->SetActive(false);
}

void BlocksManager::CreateRubble(ql::Vec3 pos, ql::Vec3 scale) {
  // A hidden piece, else the one due back soonest.
  size_t pick = kRubblePool;
  for (size_t i = 0; i < kRubblePool; ++i) {
    ql::Object* piece = rubble_[i].get();
    if (!piece) continue;
    if (!piece->activeSelf()) {
      pick = i;
      break;
    }
    // No free piece so far: keep the one with the earliest end time, in case all are in flight.
    if (pick == kRubblePool || rubbleUntil_[i] < rubbleUntil_[pick]) pick = i;
  }
  // Reached when none of the pooled objects is alive any more; the cut then leaves no piece.
  if (pick == kRubblePool) return;
  ql::Object& piece = *rubble_[pick].get();
  piece.SetActive(true);
  piece.SetLocalPosition(pos);
  piece.SetLocalRotation(ql::Quat::Identity());
  piece.SetLocalScale(scale);
  if (auto* body = piece.Get<ql::Rigidbody3D>()) {
    // A reused piece may still carry the spin and speed of its last fall.
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
  if (auto* mesh = piece.Get<ql::MeshRenderer>()) {
    mesh->color = stackmat;
    ColourMesh(*mesh);
  }
  rubbleUntil_[pick] = engine().time().sceneTime + kRubbleLife;
  // The side is decided once, at the cut, and kept while the piece falls.
  if (ql::Object* t = movingTile()) rubbleInFront_[pick] = InFrontOfTower(pos, t->position());
  OrderFalling(piece, rubbleInFront_[pick]);
  PlayEffect(engine(), &MusicVibrate::tak);
}

void BlocksManager::UpdateFalling() {
  const double now = engine().time().sceneTime;
  for (size_t i = 0; i < kRubblePool; ++i) {
    ql::Object* piece = rubble_[i].get();
    if (!piece || !piece->activeSelf()) continue;
    // Scene time decides the return, so a piece lives kRubbleLife seconds from its last use.
    if (now >= rubbleUntil_[i])
      piece->SetActive(false);
    else
      OrderFalling(*piece, rubbleInFront_[i]);
  }
  // The missed tile is not in the pool and has no end time, so it is ordered for as long as it
  // exists.
  if (ql::Object* t = missedTile_.get()) OrderFalling(*t, missedInFront_);
}

size_t BlocksManager::rubbleInFlight() const {
  size_t n = 0;
  for (const ql::ObjectRef& r : rubble_)
    if (ql::Object* piece = r.get(); piece && piece->activeSelf()) ++n;
  return n;
}

// The reload rebuilds the tower, while the static runScore and runCoins outlast it; OnStart
// recognises a revived run by a runScore above 0.
void BlocksManager::Continue() { engine().LoadScene(engine().activeScene()); }

void BlocksManager::Describe(ql::ClassBuilder<BlocksManager>& c) {
  // The run's class-wide count is registered as "coin", in place of the contract's per-round one.
  c.Static("coin", &BlocksManager::runCoins);
  DescribeRoundContract(c, {.coin = false});
  c.Static("score", &BlocksManager::runScore)
      .Field("bestscre", &BlocksManager::best)
      .Field("ScoreText", &BlocksManager::scoreLabel)
      .Field("BestScore", &BlocksManager::bestLabel)
      .Field("gameovermenu", &BlocksManager::gameovermenu)
      .Field("gameColors", &BlocksManager::gameColors)
      .Field("stackmat", &BlocksManager::stackmat)
      .Field("GAMEPLAYPANNEL", &BlocksManager::GAMEPLAYPANNEL)
      .Field("perfectparticle", &BlocksManager::perfectparticle)
      .Field("perfecttext", &BlocksManager::perfecttext)
      .Field("prtincdst", &BlocksManager::prtincdst_)
      .Field("tileSpeed", &BlocksManager::tileSpeed_)
      .Field("tileTransition", &BlocksManager::tileTransition_)
      .Field("stackIndex", &BlocksManager::stackIndex_)
      .Field("scoreCount", &BlocksManager::scoreCount_)
      .Field("IsMovingOnX", &BlocksManager::IsMovingOnX_)
      .Field("secondaryPosition", &BlocksManager::secondaryPosition_)
      .Field("desiredPosition", &BlocksManager::desiredPosition_)
      .Field("LastTilePosition", &BlocksManager::LastTilePosition_)
      .Field("combo", &BlocksManager::combo_)
      .Field("stackBounds", &BlocksManager::stackBounds_)
      .Op<&BlocksManager::gameplay>("gameplay")
      .Op<&BlocksManager::SpawnTile>("SpawnTile")
      .Op<&BlocksManager::MoveTile>("MoveTile")
      .Op<&BlocksManager::EndGame>("EndGame");
}

}  // namespace quillop
