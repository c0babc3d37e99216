#include "games/colour/player.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "shell/music_vibrate.h"

namespace quillop {

void player::OnStart() {
  setRandomcolor();
  LoadBest();  // the score label keeps its scene text until the first point
}

void player::setRandomcolor() {
  const ql::Color* tints[4] = {&blue, &yellow, &pink, &purple};
  int32_t draw = engine().random().Range(0, 4);  // may give the colour the ball already has
  currentcolor = kColourNames[draw];
  if (ql::SpriteRenderer* s = sr.get()) s->color = *tints[draw];
}

void player::OnUpdate() {
  BackKeyStep();  // pays the round's coins and resets the score; the rest of the frame still runs
  if (gameplay) {
    if (score == 1) SetBestAlpha(0);
    const ql::Input* in = engine().System<ql::Input>();
    if (in && in->pointerPressed()) {
      settling_ = false;
      if (ql::Rigidbody2D* b = circle.get()) b->SetVelocity({0, static_cast<float>(jumpforce)});
      PlayEffect(engine(), &MusicVibrate::tap);
      if (ql::Object* panel = Colorbump.get()) panel->SetActive(false);
    }
  }
  HoldOnFloor();
}

void player::HoldOnFloor() {
  ql::Vec3 p = object().position();
  bool below = p.y < clamp;
  if (!below && p.z == 0) return;
  if (below) {
    p.y = clamp;
    // The floor also stops the fall: a body left falling would sink ever deeper under the floor
    // within each physics step and meet obstacles below it.
    if (ql::Rigidbody2D* b = circle.get(); b && b->velocity().y < 0) b->SetVelocity({b->velocity().x, 0});
  }
  object().SetPosition({p.x, p.y, 0});
}

void player::OnTriggerEnter2D(const ql::Contact2D& contact) {
  if (!gameplay) return;
  ql::Object& other = *contact.other;
  if (other.CompareTag("Scored")) {
    Scored(other);
  } else if (other.CompareTag("ColorChanger")) {
    setRandomcolor();
    engine().Destroy(other);
    ++coin;
    PlayEffect(engine(), &MusicVibrate::score);
  } else if (!other.CompareTag(currentcolor)) {
    engine().log().Write({"player: ", currentcolor, " ball touched '", other.tag(), "'"});
    GameOver();
  }
}

void player::Scored(ql::Object& gate) {
  ++score;
  SetText(scoreLabel, ScoreText(score));
  ApplyBestScore();
  engine().Destroy(gate);
  if (!obstacles.empty()) {  // an empty list is a scene fault: nothing to place
    ql::Object* next =
        obstacles[static_cast<size_t>(engine().random().Range(0, static_cast<int32_t>(obstacles.size())))].get();
    ql::Vec3 at = object().position();
    if (next) engine().Instantiate(*next, {at.x, at.y + kNextObstacleAbove, 0});
  }
  PlayEffect(engine(), &MusicVibrate::score);
}

void player::AfterGameOverVibrate() {
  gameplay = false;
  settling_ = false;
  clamp = object().position().y - kFloorDropOnGameOver;
}

void player::Continue() {
  CloseReviveOffer();
  gameplay = true;
  // The ball falls to the lowered floor from here; the camera follows it down (followcam).
  settling_ = true;
}

void player::Describe(ql::ClassBuilder<player>& c) {
  // The ball's round has no waiting flag and no start operation (it runs from the first frame),
  // and no burst for coins.
  DescribeRoundContract(c, {.gameover = false, .TapToStart = false, .pointbreak = false});
  c.Static("score", &player::score)
      .Field("bestScore", &player::best)
      .Field("sCORETEXT", &player::scoreLabel)
      .Field("bestscore", &player::bestLabel)
      .Field("GameoverMenu", &player::gameovermenu)
      .Field("jumpforce", &player::jumpforce)
      .Field("circle", &player::circle)
      .Field("currentcolor", &player::currentcolor)
      .Field("sr", &player::sr)
      .Field("blue", &player::blue)
      .Field("pink", &player::pink)
      .Field("yellow", &player::yellow)
      .Field("purple", &player::purple)
      .Field("obstacles", &player::obstacles)
      .Field("gameplay", &player::gameplay)
      .Field("clamp", &player::clamp)
      .Field("Colorbump", &player::Colorbump);
}

}  // namespace quillop
