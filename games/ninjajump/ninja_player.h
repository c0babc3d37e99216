// Ninja jump game: hold to charge, release to leap from platform to platform. Every landing on a
// platform after a jump scores, drops a coin ahead and has the tile manager add the next platform
// and glide the camera. Falling out of the world ends the round. The ninja's behaviour is also
// the round controller.
#pragma once

#include "platform/physics2d/physics2d.h"
#include "platform/ui/slider.h"
#include "round/round_controller.h"

namespace quillop {

class Ninjajump : public RoundControllerOf<Ninjajump, int32_t> {
 public:
  static constexpr float kFallLimit = -10;
  static constexpr float kMinForceX = 4, kMaxForceX = 6.5f;
  static constexpr float kMinForceY = 4.5f, kMaxForceY = 13.5f;
  static constexpr float kRiseFactor = 1.55f;  // forcey charges at thresholdy × this
  static constexpr float kBarMax = 10;
  static constexpr ql::Vec3 kCoinOffset{3, 1, 0};
  static constexpr float kRevivalDelay = 0.1f;
  static constexpr const char* kPowerBarName = "Power show";

  float forcex = 0;  // launch speeds being charged, world units per second
  float forcey = 0;
  ql::TemplateRef Coin;

  Ninjajump() : RoundControllerOf(RoundRules{"ninjajumpbest"}) {}
  Ninjajump(const Ninjajump&) = default;
  ~Ninjajump() override;

  void OnCreate() override;
  void OnUpdate() override;
  void OnCollisionEnter2D(const ql::Contact2D& contact) override;
  void OnTriggerEnter2D(const ql::Contact2D& contact) override;

  // The charge switch of a press-and-hold control: a false value launches unless in the air.
  void SetPower(bool on);
  void destroygrounds();
  void Destrycoin();
  void Continue() override;

  bool didjump() const { return didjump_; }
  bool setpower() const { return setpower_; }
  float powerbarvalue() const { return powerbarvalue_; }
  ql::Rigidbody2D* body() const { return rb.get(); }
  static void Describe(ql::ClassBuilder<Ninjajump>& c);

 private:
  void SetPower();
  void Initialize();
  void jump();
  void CoinNikalo();
  void invokewala();
  void DestroyTagged(const char* tag);

  ql::Ref<ql::Rigidbody2D> rb;
  bool didjump_ = false;
  bool setpower_ = false;
  float thresholdx_ = 7;
  float thresholdy_ = 14;
  ql::Ref<ql::Slider> powerbar;
  float powerbarthreshold_ = 10;
  float powerbarvalue_ = 0;
  std::vector<ql::Object*> found_;  // kept: the revival's lookups allocate nothing once grown
};

}  // namespace quillop
