/*
 * Scrolls a row upward while the round runs, and on each wrap draws anew whether its child shows.
 * The controller's two flags decide whether the row moves, stands still or returns to the start
 * saved in OnStart.
 */
#include "games/slidingman/slide_spikes.h"

#include "games/slidingman/slide_game.h"
#include "platform/core/engine.h"

namespace quillop {

void Slidespikes::OnStart() {
  ql::Vec3 p = object().position();
  startpos = {p.x, p.y};
}

void Slidespikes::OnUpdate() {
  slidegame* game = engine().FindFirst<slidegame>();
  if (!game) return;
  // This repeats every frame of a revival until invokewala clears the flags, so scrolling resumes
  // from the start position.
  if (game->gameover && game->continuegaryo) PutAtStart();
  if (game->gameover) return;
  object().Translate(ql::Vec3{0, 1, 0} * (movespeed * engine().time().deltaTime));
  ql::Vec3 p = object().position();
  if (minmaxyvalue.x < p.y) {
    // The height is set outright: with limits (6, -6), a row at 6.1 goes to -6.
    pos_ = {p.x, minmaxyvalue.y};
    object().SetPosition({pos_.x, pos_.y, 0});
    showOrhide();
  }
}

void Slidespikes::showOrhide() {
  if (ql::Object* thing = object().child(0)) thing->SetActive(engine().random().Unit() <= kShowChance);
}

void Slidespikes::PutAtStart() { object().SetPosition({startpos.x, startpos.y, 0}); }

void Slidespikes::Spikecnt() { PutAtStart(); }

void Slidespikes::Describe(ql::ClassBuilder<Slidespikes>& c) {
  c.Field("movespeed", &Slidespikes::movespeed)
      .Field("minmaxyvalue", &Slidespikes::minmaxyvalue)
      .Field("pos", &Slidespikes::pos_)
      .Field("startpos", &Slidespikes::startpos)
      .Op<&Slidespikes::showOrhide>("showOrhide")
      .Op<&Slidespikes::Spikecnt>("Spikecnt");
}

}  // namespace quillop
