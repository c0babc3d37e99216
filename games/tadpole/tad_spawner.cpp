/*
 * Keeps the pond supplied with hazards and points through two mechanisms. Bars form a chain: a
 * spawn method reads a direction flag to pick the start edge, and the bar flips that flag at its
 * turning line and calls the spawn method again. Shooters and followers come from timed routines
 * that restart themselves by name, which lets the spawner stop them by name once the round is
 * over. Bars and the tadpole reach the spawner through the static instance, so its OnCreate must
 * run first.
 */
#include "games/tadpole/tad_spawner.h"

#include <algorithm>

#include "games/tadpole/tadpole_player.h"
#include "platform/core/engine.h"

namespace quillop {

Tadpole* LiveTadpole(ql::Engine& engine) { return engine.FindFirst<Tadpole>(); }

bool TadRoundRunning(ql::Engine& engine) {
  Tadpole* t = LiveTadpole(engine);
  return t && !t->gameover;
}

void tadobst::Describe(ql::ClassBuilder<tadobst>& c) {
  c.Field("obstacle", &tadobst::obstacle).Field("xclamp", &tadobst::xclamp).Field("yclamp", &tadobst::yclamp);
}

tadobstspawner* tadobstspawner::instance = nullptr;

// Clears the pointer only if it is still this spawner, so an old one going away late does not wipe
// out its successor.
tadobstspawner::~tadobstspawner() {
  if (instance == this) instance = nullptr;
}

void tadobstspawner::OnCreate() { instance = this; }

void tadobstspawner::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void tadobstspawner::RandomSpawnerChance() {
  ql::Random& r = engine().random();
  left = r.Unit() >= 0.5f;
  up = r.Unit() >= 0.5f;
}

void tadobstspawner::OnUpdate() {
  ql::Engine& e = engine();
  Tadpole* t = LiveTadpole(e);
  // Without a tadpole nothing is cleaned up or stopped. While gameover is set the stops repeat
  // every frame, which also catches a routine started in the meantime.
  if (!t || !t->gameover) return;
  // The same object is found again every frame until it goes, so they go one after another.
  if (ql::Object* p = e.FindWithTag("Scored")) e.Destroy(*p, kPointCleanup);
  if (ql::Object* f = e.FindWithTag("Enemy")) e.Destroy(*f, kFollowerCleanup);
  StopRoutine("SpawnProjectSpowner");
  StopRoutine("SpawnEnemyFollow");
  StopRoutine("SpawnPiont");
}

void tadobstspawner::Place(const ql::Ref<tadobst>& entry, ql::Vec3 at) {
  const tadobst* t = entry.get();
  if (ql::Object* tpl = t ? t->obstacle.get() : nullptr) engine().Instantiate(*tpl, at);
}

void tadobstspawner::SpawnHorizontal() {
  const tadobst* h = horizontalobst.get();
  if (!h) return;
  float x = engine().random().Range(-h->xclamp, h->xclamp);
  // The start edge must agree with the bar's direction: with `up` set it starts at +yclamp and
  // Horiobst moves it down.
  Place(horizontalobst, {x, up ? h->yclamp : -h->yclamp, 0});
}

void tadobstspawner::SpawnVerticle() {
  const tadobst* v = verticleobst.get();
  if (!v) return;
  float x = left ? -v->xclamp : v->xclamp;
  Place(verticleobst, {x, engine().random().Range(-v->yclamp, v->yclamp), 0});
}

ql::Vec3 tadobstspawner::PointSpot() {
  const tadobst* p = point.get();
  if (!p) return {};
  ql::Random& r = engine().random();
  float x = r.Range(-p->xclamp, p->xclamp);
  return {x, r.Range(-p->yclamp, p->yclamp), 0};
}

// Does not restart itself: the next point is asked for when the tadpole or its tail takes this
// one.
ql::Routine tadobstspawner::SpawnPiont() {
  co_await ql::WaitSeconds{kPointDelay};
  Place(point, PointSpot());
}

ql::Routine tadobstspawner::SpawnProjectSpowner() {
  co_await ql::WaitSeconds{static_cast<float>(engine().random().Range(5, 10))};
  // Uses the point entry's half-widths, not those of projectenemy; without a point entry the
  // marker lands at the origin.
  Place(projectenemy, PointSpot());
  StartRoutine("SpawnProjectSpowner");
}

float tadobstspawner::FollowerClearance() {
  Tadpole* t = LiveTadpole(engine());
  // A tadpole of speed 6 gets a clearance of 3 units; a negative speed counts as 0.
  return t ? std::max(t->speed, 0.0f) * kFollowerClearTime : 0;
}

bool tadobstspawner::ClearOfTadpole(ql::Vec3 spot) {
  Tadpole* t = LiveTadpole(engine());
  if (!t) return true;
  ql::Vec3 at = t->object().position();
  return (ql::Vec2{spot.x, spot.y} - ql::Vec2{at.x, at.y}).Length() >= FollowerClearance();
}

ql::Vec3 tadobstspawner::FollowerSpot(ql::Vec2 offset) {
  ql::Vec3 at{};
  if (Tadpole* t = LiveTadpole(engine())) at = {t->object().position().x, t->object().position().y, 0};
  float clear = FollowerClearance();
  // Drawn again, the spot is uniform over the ring that is left; a clearance beyond the reach,
  // or a long run of near draws, puts it on the clearance circle.
  for (int i = 0; i < kFollowerRedraws && clear < kFollowerReach && offset.Length() < clear; ++i)
    offset = engine().random().InsideUnitDisc() * kFollowerReach;
  // Stretches a near offset in its own direction: with a clearance of 2, (0.6, 0.8) becomes (1.2,
  // 1.6). A zero offset has no direction, so it goes along +x.
  if (float length = offset.Length(); length < clear)
    offset = length > 0 ? offset * (clear / length) : ql::Vec2{clear, 0};
  return at + ql::Vec3{offset.x, offset.y, 0};
}

ql::Routine tadobstspawner::SpawnEnemyFollow() {
  co_await ql::WaitSeconds{kFollowerCheck};
  ql::Engine& e = engine();
  ql::Vec2 d = e.random().InsideUnitDisc() * kFollowerReach;
  // A new pair waits until no follower is left; otherwise this check places nothing and the next
  // comes after another kFollowerCheck.
  if (e.CountOfType(typeid(tadenemy)) == 0) {
    ql::Vec3 s = FollowerSpot(d);
    Place(enemyfollow, s);
    co_await ql::WaitSeconds{kPairGap};
    // The tadpole may have swum to the pair's spot since: the second comes from a fresh one.
    if (!ClearOfTadpole(s)) s = FollowerSpot(e.random().InsideUnitDisc() * kFollowerReach);
    Place(enemyfollow, s);
  }
  StartRoutine("SpawnEnemyFollow");
}

void tadobstspawner::Describe(ql::ClassBuilder<tadobstspawner>& c) {
  c.Field("point", &tadobstspawner::point)
      .Field("horizontalobst", &tadobstspawner::horizontalobst)
      .Field("verticleobst", &tadobstspawner::verticleobst)
      .Field("enemyfollow", &tadobstspawner::enemyfollow)
      .Field("projectenemy", &tadobstspawner::projectenemy)
      .Field("left", &tadobstspawner::left)
      .Field("up", &tadobstspawner::up)
      .Op<&tadobstspawner::SpawnHorizontal>("SpawnHorizontal")
      .Op<&tadobstspawner::SpawnVerticle>("SpawnVerticle")
      .RoutineNamed<&tadobstspawner::SpawnPiont>("SpawnPiont")
      .RoutineNamed<&tadobstspawner::SpawnProjectSpowner>("SpawnProjectSpowner")
      .RoutineNamed<&tadobstspawner::SpawnEnemyFollow>("SpawnEnemyFollow");
}

// --- bars ---

template <class Bar>
void TadBar<Bar>::OnStart() {
  speed_ = this->engine().random().Range(Bar::kSpeedMin, Bar::kSpeedMax);
}

template <class Bar>
void TadBar<Bar>::OnUpdate() {
  tadobstspawner* s = tadobstspawner::instance;
  if (!s) return;
  ql::Object& o = this->object();
  // A reference into the spawner, read afresh each frame: two bars of one kind would share it, and
  // one flipping it would reverse the other.
  bool& flag = s->*Bar::kFlag;
  float dir = flag == Bar::kNegativeWhenSet ? -1.0f : 1.0f;
  o.Translate(o.rotation().Rotate(Bar::kAxis * (dir * 0.5f * speed_ * this->engine().time().deltaTime)));
  float along = ql::Dot(o.position(), Bar::kAxis);
  // With dir -1 a horizontal bar keeps going while y is above -6; with dir 1, while y is below 6.
  if (dir < 0 ? along > -Bar::kTurn : along < Bar::kTurn) return;
  // Must flip before the next spawn, which reads the flag to choose its edge. It flips even when
  // the round is over and no bar follows.
  flag = !flag;
  if (TadRoundRunning(this->engine())) (s->*Bar::kNext)();
  destroy();
}

template <class Bar>
void TadBar<Bar>::destroy() {
  this->engine().Destroy(this->object());
}

// The member templates are defined in this file, so other files can link only to the bars
// instantiated here; a new kind needs its own line.
template class TadBar<Horiobst>;
template class TadBar<vertobst>;

// --- followers ---

void tadenemy::OnStart() {
  speed_ = engine().random().Range(kSpeedMin, kSpeedMax);
  // Looked up once: if this tadpole goes, the follower stands still until its lifetime ends.
  tadpole = LiveTadpole(engine());
  engine().Destroy(object(), kLifetime);
}

void tadenemy::OnUpdate() {
  Tadpole* t = tadpole.get();
  if (!t) return;
  ql::Object& o = object();
  o.SetPosition(MoveTowards(o.position(), t->object().position(), speed_ * engine().time().deltaTime));
}

void tadenemy::Describe(ql::ClassBuilder<tadenemy>& c) { c.Field("speed", &tadenemy::speed_); }

}  // namespace quillop
