#include "games/tadpole/tad_shooter.h"

#include "games/tadpole/tad_spawner.h"
#include "games/tadpole/tadpole_player.h"
#include "platform/core/engine.h"
#include "platform/render/animator.h"
#include "shell/music_vibrate.h"

namespace quillop {

void tadprojrctspowner::sownenemy() {
  ql::Engine& e = engine();
  if (ql::Object* shooter = projectEneny.get()) e.Instantiate(*shooter, object().position());
  // Once only, even if the animation loops.
  if (ql::Animator* a = object().Get<ql::Animator>()) a->fireEvents = false;
  e.Destroy(object(), kLinger);
}

void tadprojrctspowner::Describe(ql::ClassBuilder<tadprojrctspowner>& c) {
  c.Field("projectEneny", &tadprojrctspowner::projectEneny).Op<&tadprojrctspowner::sownenemy>("sownenemy");
}

void TadProjEnemy::OnCreate() { rb = object().Get<ql::Rigidbody2D>(); }

// Started directly, not by name: the spawner's stop by name leaves a shooter in flight alone.
void TadProjEnemy::OnStart() { StartRoutine(ShootPlayer()); }

ql::Routine TadProjEnemy::ShootPlayer() {
  co_await ql::WaitSeconds{kAimDelay};
  ql::Engine& e = engine();
  if (Tadpole* t = LiveTadpole(e)) PlayerPos = t->object().position().xy();
  ql::Vec2 d = PlayerPos - object().position().xy();
  float distance = d.Length();
  // From exactly the tadpole's place there is no direction to fly in: the shooter stays put.
  if (distance > 0) {
    PlayEffect(e, &MusicVibrate::swoosh);
    if (ql::Rigidbody2D* body = rb.get()) body->AddForce(d / distance * force);
    launched_ = true;
  }
  e.Destroy(object(), kFlight);
}

void TadProjEnemy::OnTriggerEnter2D(const ql::Contact2D& contact) {
  ql::Object& other = *contact.other;
  if (!other.CompareTag("Enemy")) return;
  ql::Engine& e = engine();
  if (Tadpole* t = LiveTadpole(e)) ++t->coin;
  e.Destroy(other);
  if (ql::Object* burst = Ememydeath.get()) e.Instantiate(*burst, object().position());
}

void TadProjEnemy::Describe(ql::ClassBuilder<TadProjEnemy>& c) {
  c.Field("force", &TadProjEnemy::force)
      .Field("PlayerPos", &TadProjEnemy::PlayerPos)
      .Field("Ememydeath", &TadProjEnemy::Ememydeath);
}

}  // namespace quillop
