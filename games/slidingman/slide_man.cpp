/*
 * Slides a runner between two places and handles what it touches. A button flips one of two flags,
 * flag() picks the one that belongs to this side, and OnUpdate turns it into a sprite flip and a
 * target x. Triggers report spikes and coins to the scene's slidegame, which is looked up at each
 * use.
 */
#include "games/slidingman/slide_man.h"

#include <algorithm>

#include "games/slidingman/slide_game.h"
#include "gamekit/loss_effect.h"
#include "platform/core/engine.h"
#include "shell/music_vibrate.h"

namespace quillop {

void SlideMan::OnCreate() { sprite_ = object().Get<ql::SpriteRenderer>(); }

float SlideMan::targetX() const {
  // With xpos {1, 2}, the right runner goes to 1 or 2 and the left runner, mirrored, to -1 or -2.
  float d = flag() ? xpos.y : xpos.x;
  return lplayer ? -d : d;
}

void SlideMan::OnUpdate() {
  ql::Engine& e = engine();
  // Only the child is hidden at game over: this object stays active, so the update can show the
  // child again after a revival.
  if (slidegame* game = e.FindFirst<slidegame>())
    if (ql::Object* visual = object().child(0)) visual->SetActive(!game->gameover);
  if (ql::SpriteRenderer* s = sprite_.get()) s->SetFlipX(flag());
  // Slides whether the round runs or not.
  ql::Vec3 at = object().position();
  ql::Vec3 target{targetX(), at.y, 0};
  // At 0.02 s a frame the runner covers a fifth of the remaining gap; the cap stops a long frame
  // from overshooting.
  float t = std::min(e.time().deltaTime * kSlideRate, 1.0f);
  object().SetPosition(at + (target - at) * t);
}

void SlideMan::OnTriggerEnter2D(const ql::Contact2D& contact) {
  slidegame* game = engine().FindFirst<slidegame>();
  if (!game) return;
  ql::Object& other = *contact.other;
  // Neither test looks at gameover: a spike hit after the end calls GameOver again (silently).
  if (other.CompareTag("obstacles")) {
    // Tested before LoseRound ends the round, so the effect plays only for the hit that ends it.
    if (!game->gameover) LossEffect::PlayIn(engine(), object().position());
    game->LoseRound();
  }
  if (other.CompareTag("coin")) {
    PlayEffect(engine(), &MusicVibrate::coin);
    // Hidden, not destroyed: the row shows it again at a later wrap.
    other.SetActive(false);
    ++game->coin;
    if (ql::Object* burst = pointbreak.get()) engine().Instantiate(*burst, other.position());
  }
}

void SlideMan::Leftbutton() {
  PlayEffect(engine(), &MusicVibrate::swoosh);
  firstside1player = !firstside1player;
}

void SlideMan::rightbutton() {
  PlayEffect(engine(), &MusicVibrate::swoosh);
  firstside2player = !firstside2player;
}

void SlideMan::Describe(ql::ClassBuilder<SlideMan>& c) {
  c.Field("firstside1player", &SlideMan::firstside1player)
      .Field("firstside2player", &SlideMan::firstside2player)
      .Field("lplayer", &SlideMan::lplayer)
      .Field("pointbreak", &SlideMan::pointbreak)
      .Field("xpos", &SlideMan::xpos)
      .Op<&SlideMan::Leftbutton>("Leftbutton")
      .Op<&SlideMan::rightbutton>("rightbutton");
}

}  // namespace quillop
