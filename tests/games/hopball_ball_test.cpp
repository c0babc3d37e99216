// The hop ball: the launch, the tap's velocity, what ends the round, scoring a basket (the next
// basket, the coin and the fade) and the revival's rebuilt start.
#include <algorithm>

#include "game_fixture.h"
#include "games/hopball/hopball.h"
#include "platform/render/sprite_renderer.h"
#include "shell/music_vibrate.h"

namespace quillop::test {
namespace {

class HopballBall : public GameFixture {
 protected:
  // Open has already run the frames in which the scene's objects start, so the handles are taken
  // from a started scene. The basket is fetched before a test can cause another one to be placed.
  void SetUp() override {
    GameFixture::SetUp();
    Open(6);
    hop = engine().FindFirst<Hopball>();
    ASSERT_NE(hop, nullptr);
    body = hop->body();
    ASSERT_NE(body, nullptr);
    basket = &engine().FindFirst<Basketholder>()->object();
  }
  // Puts the ball at a spot without any speed and runs one physics step, so a contact there comes
  // from the position alone. Until a tap launches the ball its gravity scale is 0, and it doesn't
  // fall away during that step.
  void Hang(ql::Vec3 at) {
    hop->object().SetPosition(at);
    body->SetVelocity({0, 0});
    Frames(1);
  }
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*player) { return (MusicVibrate::Instance->*player)->playCount(); }
  // Tests read the last element as the newest basket, so they depend on FindAll listing baskets in
  // the order they were created.
  std::vector<ql::Object*> Baskets() {
    std::vector<Basketholder*> all;
    engine().FindAll(all);
    std::vector<ql::Object*> out;
    for (Basketholder* b : all) out.push_back(&b->object());
    return out;
  }

  Hopball* hop = nullptr;
  ql::Rigidbody2D* body = nullptr;
  ql::Object* basket = nullptr;  // the scene's first basket
};

TEST_F(HopballBall, TheFirstTapAfterTheStartLaunchesWithGravityOneAndThreeQuarters) {
  ql::Vec3 start = hop->object().position();
  PressFrame();  // before TapToStart: nothing
  Release();
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_EQ(body->velocity(), ql::Vec2(0, 0));
  hop->TapToStart();
  Frames(30);
  EXPECT_EQ(hop->object().position(), start);  // hanging
  PressFrame();
  EXPECT_EQ(body->gravityScale, Hopball::kFlyingGravity);
  EXPECT_EQ(body->velocity(), ql::Vec2(2, 2));
  Frames(1);
  // The press frame ends at exactly (2, 2); the push and gravity first show one step later.
  // Gravity's share of that step is -9.81 * 1.75 * 0.02, about -0.343.
  ql::Vec2 expected = ql::Vec2(2, 2) + hop->jumpforce * hop->power * kStep + ql::Vec2(0, -9.81f * 1.75f) * kStep;
  EXPECT_NEAR(body->velocity().x, expected.x, 1e-4f);
  EXPECT_NEAR(body->velocity().y, expected.y, 1e-4f);
  // Every later tap replaces the velocity again, whatever it was.
  for (ql::Vec2 v : {ql::Vec2{-3, -12}, ql::Vec2{7, 9}}) {
    // The pointer is still down from the press before, so it must go up before a new press can
    // count. The release also runs a frame, which alters this velocity before the tap replaces it.
    body->SetVelocity(v);
    Release();
    PressFrame();
    EXPECT_EQ(body->velocity(), ql::Vec2(2, 2));
    EXPECT_EQ(hop->currentvelocity, ql::Vec2(2, 2));
  }
}

TEST_F(HopballBall, OnlyObstaclesEndTheRoundButEverythingSolidSounds) {
  hop->TapToStart();
  int tak = Plays(&MusicVibrate::tak);
  ql::Object* rim = basket->child(0);
  Hang(rim->position() + ql::Vec3{0, 0.7f, 0});  // on the rim's top
  EXPECT_EQ(Plays(&MusicVibrate::tak), tak + 1);
  EXPECT_FALSE(hop->gameover);
  int out = Plays(&MusicVibrate::Out);
  Hang({0, -6.4f, 0});  // on the spikes
  EXPECT_TRUE(hop->gameover);
  EXPECT_EQ(Plays(&MusicVibrate::Out), out + 1);
  // The count is taken from before the rim, so the spikes played this sound as well as Out.
  EXPECT_EQ(Plays(&MusicVibrate::tak), tak + 2);
  EXPECT_TRUE(hop->Revivemenu->activeInHierarchy());
  const auto& lines = engine().log().lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "gameover"), lines.end());
}

TEST_F(HopballBall, ScoringDropsTheBallThroughAndPlacesTheNextBasketAndACoin) {
  hop->TapToStart();
  ql::Object* halo = basket->child(2);
  // Copied before the score, because the fade changes the scale that the later checks measure
  // against.
  ql::Vec3 haloScale = halo->localScale();
  ql::Vec3 at = basket->position() + ql::Vec3{0, 0.5f, 0};
  Hang(at);
  EXPECT_EQ(hop->score, 1);
  EXPECT_EQ(hop->scoreLabel->text, "1");
  EXPECT_EQ(prefs().GetInt("hopballbest"), 1);
  // The basket's own box and those of its first two children must all be off, or the ball would
  // rest on them and not drop through.
  for (const auto& c : basket->components()) {
    if (auto* box = dynamic_cast<ql::BoxCollider2D*>(c.get())) {
      EXPECT_FALSE(box->enabled());
    }
  }
  EXPECT_FALSE(basket->child(0)->Get<ql::BoxCollider2D>()->enabled());
  EXPECT_FALSE(basket->child(1)->Get<ql::BoxCollider2D>()->enabled());

  std::vector<ql::Object*> baskets = Baskets();
  ASSERT_EQ(baskets.size(), 2u);
  ql::Vec3 next = baskets[1]->position();
  EXPECT_FLOAT_EQ(next.x, at.x + Hopball::kBasketAhead);
  EXPECT_TRUE(next.y == -2 || next.y == -1 || next.y == 0 || next.y == 1) << next.y;
  EXPECT_EQ(baskets[1]->rotation(), ql::Quat::Identity());
  ql::Object* coin = engine().FindWithTag("coin");
  ASSERT_NE(coin, nullptr);
  // The coin's place is random within a unit square measured from the ball, 3.5 to 4.5 ahead and 1
  // to 2 above.
  EXPECT_GE(coin->position().x, at.x + 3.5f);
  EXPECT_LE(coin->position().x, at.x + 4.5f);
  EXPECT_GE(coin->position().y, at.y + 1);
  EXPECT_LE(coin->position().y, at.y + 2);

  // The fade: 21 steps, one a frame; the halo grows by 0.21 and every sprite ends transparent.
  Frames(25);
  // The growth is 0.01 a step over 21 steps. The 25 frames leave a few to spare, so this also
  // shows that the halo stops growing when the fade ends.
  EXPECT_NEAR(halo->localScale().x, haloScale.x + 0.21f, 1e-4f);
  EXPECT_NEAR(halo->localScale().y, haloScale.y + 0.21f, 1e-4f);
  EXPECT_EQ(halo->localScale().z, 0);
  std::vector<ql::SpriteRenderer*> sprites;
  engine().FindAll(sprites);
  int faded = 0;
  for (ql::SpriteRenderer* s : sprites) {
    bool inBasket = false;
    // Climbs from the sprite's object through its parents, so sprites on the basket itself and at
    // any depth below it count, while those of the new basket are skipped.
    for (ql::Object* o = &s->object(); o; o = o->parent()) inBasket |= o == basket;
    if (!inBasket) continue;
    EXPECT_NEAR(s->materialColor.a, 0, 1e-6f) << s->object().name();
    ++faded;
  }
  // Without a minimum, the loop would pass even if it had matched no sprite.
  EXPECT_GE(faded, 6);
  EXPECT_FALSE(basket->pendingDestroy());  // it stays, see-through, until left behind
}

TEST_F(HopballBall, ABallPastTheBasketAheadWithoutScoringGetsTheNextOne) {
  float passed = basket->position().x + Hopball::kPassedBy;
  Hang({passed + 1, 3, 0});  // waiting for the start: nothing is placed
  EXPECT_EQ(Baskets().size(), 1u);
  hop->TapToStart();
  Hang({passed - 0.01f, 3, 0});  // over the far rim, not past it
  EXPECT_EQ(Baskets().size(), 1u);
  for (int miss = 1; miss <= 2; ++miss) {
    SCOPED_TRACE(miss);
    // The limit is measured from the newest basket, so the second round starts from where the
    // first miss put one.
    ql::Vec3 at{hop->newestBasketX() + Hopball::kPassedBy + 0.01f, 3, 0};
    Hang(at);
    // The ball stays put for these frames. The newest basket is now ahead of it, so the same miss
    // must not place another: the count is 2 after the first miss and 3 after the second.
    Frames(3);  // once per basket missed
    std::vector<ql::Object*> baskets = Baskets();
    ASSERT_EQ(baskets.size(), 1u + miss);
    EXPECT_FLOAT_EQ(baskets.back()->position().x, at.x + Hopball::kBasketAhead);
    EXPECT_FLOAT_EQ(hop->newestBasketX(), at.x + Hopball::kBasketAhead);
    float y = baskets.back()->position().y;
    EXPECT_TRUE(y == -2 || y == -1 || y == 0 || y == 1) << y;
  }
  // A miss scores nothing and brings no coin.
  EXPECT_EQ(hop->score, 0);
  EXPECT_EQ(Tagged("coin"), 0u);
}

TEST_F(HopballBall, ACoinCountsWhateverTheRoundState) {
  Hang(basket->position() + ql::Vec3{0, 0.5f, 0});  // score through a waiting round's basket...
  ql::Object* coin = engine().FindWithTag("coin");
  ASSERT_NE(coin, nullptr);
  // Set by hand after the score, so the coin is touched during a game over in a round that was
  // never started.
  hop->gameover = true;
  Hang(coin->position());
  EXPECT_EQ(hop->coin, 1);
  Frames(1);
  EXPECT_EQ(Tagged("coin"), 0u);
}

TEST_F(HopballBall, TheRevivalRebuildsTheStart) {
  hop->TapToStart();
  Hang(basket->position() + ql::Vec3{0, 0.5f, 0});
  ASSERT_EQ(hop->score, 1);
  // On the spikes again, but far enough along for the camera to have left its start; the assertion
  // below confirms that, as otherwise the check of its return would prove nothing.
  Hang({12, -6.4f, 0});
  ASSERT_TRUE(hop->gameover);
  auto* cam = engine().FindFirst<circlecamera>();
  ASSERT_NE(cam->object().position(), cam->startpos());
  // An arbitrary velocity that is not zero, to show that the revival leaves the body's velocity as
  // it was.
  ql::Vec2 v{1.5f, -4};
  body->SetVelocity(v);
  hop->Continue();
  // No frame has run since Continue, so the checks down to the score need its changes to be
  // immediate. The counts of coins and baskets are read one frame later.
  EXPECT_EQ(cam->object().position(), cam->startpos());
  EXPECT_FALSE(hop->gameover);
  EXPECT_FALSE(hop->showrevivemenu);
  EXPECT_FALSE(hop->Revivemenu->activeInHierarchy());
  EXPECT_EQ(body->gravityScale, 0);
  EXPECT_EQ(hop->object().position(), Hopball::kRevivalStart);
  EXPECT_EQ(body->velocity(), v);
  EXPECT_EQ(hop->score, 1);
  Frames(1);
  EXPECT_EQ(Tagged("coin"), 0u);
  std::vector<ql::Object*> baskets = Baskets();
  // Scoring had left two baskets, the scored one and the next; the rebuilt start has just one.
  ASSERT_EQ(baskets.size(), 1u);
  EXPECT_EQ(Tagged("Scored"), 1u);
  EXPECT_FLOAT_EQ(baskets[0]->position().x, 4.25f);
}

}  // namespace
}  // namespace quillop::test
