/*
 * Moves the tadpole, reacts to what it touches and starts the hazards. Each frame runs the back
 * key, then survival scoring if the round is on, then steering. Contacts go to the inherited round
 * methods for coins and losing, while new points and hazards are requested from the spawner's
 * static instance and are skipped if there is none.
 */
#include "games/tadpole/tadpole_player.h"

#include <algorithm>

#include "games/tadpole/tad_looks.h"
#include "games/tadpole/tad_spawner.h"
#include "platform/core/engine.h"
#include "shell/music_vibrate.h"

namespace quillop {

ql::Vec3 MoveTowards(ql::Vec3 from, ql::Vec3 to, float maxStep) {
  ql::Vec3 d = to - from;
  float distance = d.Length();
  // The zero test keeps the division below valid even for a negative step. From (0, 0) to (3, 4)
  // with step 1 the result is (0.6, 0.8).
  if (distance <= maxStep || distance == 0) return to;
  return from + d * (maxStep / distance);
}

void Tadpole::OnCreate() {
  engine().SetTimeScale(1);
  LoadBest();
}

void Tadpole::OnUpdate() {
  BackKeyStep();  // the rest of the frame still runs
  if (!gameover) {
    SurvivalScoreStep();
  }
  // Outside the gameover test, so the tadpole follows the pointer before the start and after the
  // end too.
  Steer();
}

void Tadpole::Steer() {
  ql::Vec3 p = object().position();
  if (ql::Vec3 pointer; PointerInWorld(engine(), &pointer))
    p = MoveTowards(p, {pointer.x, pointer.y, p.z}, speed * engine().time().deltaTime);
  // Clamped even without a pointer, each axis on its own: a pointer at x = 5 brings the tadpole to
  // 2.4 while y still follows.
  object().SetPosition(
      {std::clamp(p.x, -kPondHalfWidth, kPondHalfWidth), std::clamp(p.y, -kPondHalfHeight, kPondHalfHeight), 0});
}

void Tadpole::OnTriggerEnter2D(const ql::Contact2D& contact) {
  ql::Object& other = *contact.other;
  // Neither test looks at gameover: a point still pays and a hazard still kills after the end.
  if (other.CompareTag("Scored")) {
    PickUpCoin(other);
    if (tadobstspawner* s = tadobstspawner::instance) s->StartRoutine("SpawnPiont");
  }
  if (other.CompareTag("obstacles") || other.CompareTag("Enemy")) {
    if (ql::Object* death = PlayerDeath.get()) engine().Instantiate(*death, object().position());
    LoseRound();
  }
}

void Tadpole::dragtostart() { TapToStart(); }

void Tadpole::StartHazards() {
  tadobstspawner* s = tadobstspawner::instance;
  if (!s) return;
  s->SpawnVerticle();
  s->SpawnHorizontal();
  for (const char* routine : {"SpawnProjectSpowner", "SpawnEnemyFollow", "SpawnPiont"}) s->StartRoutine(routine);
}

void Tadpole::Continue() {
  ResumeRound();
  // StartHazards adds one bar of each kind, so the old ones must go first. destroy() leaves the
  // flags alone, so each new bar starts from the same edge as the one it replaces.
  if (Horiobst* bar = engine().FindFirst<Horiobst>()) bar->destroy();
  if (vertobst* bar = engine().FindFirst<vertobst>()) bar->destroy();
  StartHazards();
}

void Tadpole::Describe(ql::ClassBuilder<Tadpole>& c) {
  DescribeRoundContract(c);
  c.Field("speed", &Tadpole::speed)
      .Field("PlayerDeath", &Tadpole::PlayerDeath)
      .Field("gameovermenu", &Tadpole::gameovermenu)
      .Field("scoretext", &Tadpole::scoreLabel)
      .Field("tadbestscoretext", &Tadpole::bestLabel)
      .Field("score", &Tadpole::score)
      .Field("tadbest", &Tadpole::best)
      .Op<&Tadpole::dragtostart>("dragtostart");
}

void TadPoleLine::OnTriggerEnter2D(const ql::Contact2D& contact) {
  ql::Object& other = *contact.other;
  if (!other.CompareTag("Scored")) return;
  if (ql::Object* burst = pointbreak.get()) engine().Instantiate(*burst, other.position());
  engine().Destroy(other);
  // Unlike the tadpole's own pickup, the tail asks for a new point only while the round runs; the
  // burst and the removal happen either way.
  if (tadobstspawner* s = tadobstspawner::instance; s && TadRoundRunning(engine())) s->StartRoutine("SpawnPiont");
  PlayEffect(engine(), &MusicVibrate::tak);
}

void TadPoleLine::Describe(ql::ClassBuilder<TadPoleLine>& c) { c.Field("pointbreak", &TadPoleLine::pointbreak); }

void TadDeathEffect::OnStart() { engine().Destroy(object(), kLifetime); }

}  // namespace quillop
