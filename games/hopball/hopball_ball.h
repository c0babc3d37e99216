// Hop ball game: taps throw the ball up and to the right, from basket to basket. Scoring a
// basket switches its colliders off, fades it and places the next one 6 units on, with a coin
// on the way; a ball that flies past the basket ahead without scoring gets the next one too.
// The ball's behaviour is also the round controller.
#pragma once

#include "platform/physics2d/physics2d.h"
#include "round/round_controller.h"

namespace ql {
class SpriteRenderer;
}

namespace quillop {

class Hopball : public RoundControllerOf<Hopball, int32_t> {
 public:
  static constexpr float kTapSpeedMin = 2, kTapSpeedMax = 2;
  static constexpr float kFlyingGravity = 1.75f;
  static constexpr float kBasketAhead = 6;
  static constexpr float kCoinsKeptBehind = 10;  // as far as baskets are kept (Basketholder)
  // The ball's centre this far beyond the newest basket's can no longer drop into it, even
  // past a rim tilted 30 degrees.
  static constexpr float kPassedBy = 1.8f;
  static constexpr int32_t kTiltFrom = 5, kTiltBothWaysFrom = 10;
  static constexpr ql::Vec3 kRevivalStart{-1.75f, 0, 0};

  ql::Vec2 jumpforce{};        // set in the scene; scaled by power
  ql::Vec2 currentvelocity{};  // speedcontroller's working value
  float power = 0;
  ql::TemplateRef FullObject;  // the basket
  ql::TemplateRef Coin;
  ql::Vec2 temp{};  // the swelling scale of a fade; one value for every fade

  Hopball() : RoundControllerOf(RoundRules{"hopballbest", /*backKeyPaysCoins=*/true, /*whitenOnSummary=*/true}) {}
  Hopball(const Hopball&) = default;
  ~Hopball() override;

  void OnStart() override;
  void OnUpdate() override;
  void OnCollisionEnter2D(const ql::Contact2D& contact) override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;

  void speedcontroller();
  void spownfullObject();
  void CoinNikalo();
  void destroygrounds();
  void destrocoins();
  void Continue() override;

  // The tilt of the next basket for a score, in degrees about z.
  float DrawTilt(int32_t forScore);
  ql::Rigidbody2D* body() const { return rb.get(); }
  float newestBasketX() const { return newestBasketX_; }
  static void Describe(ql::ClassBuilder<Hopball>& c);

 private:
  void DropCoinsBehind();
  void ScoreBasket(ql::Object& basket);
  ql::Routine FadeBasket(ql::ObjectRef basket);
  ql::Ref<ql::Rigidbody2D> rb;
  float newestBasketX_ = 0;  // the x of the basket placed last (or the scene's furthest)
  // Kept, so that gathering objects and sprites allocates nothing during play.
  std::vector<ql::Object*> found_;
  std::vector<ql::Ref<ql::SpriteRenderer>> sprites_;
};

// An integer draw between two bounds given in either order: the first included, the second not.
int32_t DrawFromTo(ql::Random& random, int32_t first, int32_t second);

}  // namespace quillop
