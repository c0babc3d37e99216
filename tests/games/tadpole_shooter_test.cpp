// The shooters: one release per marker, the aim taken half a second after the release, the
// launch force, followers shot for coins, the 4.5 s lifetime, and a shooter with no direction.
#include <cmath>

#include "tadpole_fixture.h"

#include "shell/destroy_after.h"

namespace quillop::test {
namespace {

class TadpoleShooter : public TadpoleScene {
 protected:
  void SetUp() override {
    TadpoleScene::SetUp();
    Untouchable();
    RunBare();
  }
  TadProjEnemy* Shooter() {
    auto all = All<TadProjEnemy>();
    return all.size() == 1 ? all[0] : nullptr;
  }
};

TEST_F(TadpoleShooter, EachMarkerReleasesOneShooterAndGoes1AndAHalfSecondsLater) {
  Hold({0, -5, 0});
  ql::Object& marker = Place("tadpole_marker", {1, 2, 0});
  Seconds(0.8f);
  EXPECT_EQ(Count<TadProjEnemy>(), 0u);
  Seconds(0.2f);
  ASSERT_NE(Shooter(), nullptr);
  EXPECT_EQ(Shooter()->object().rotation(), ql::Quat::Identity());
  int swoosh = Plays(&MusicVibrate::swoosh);
  // The marker's animation loops, but it has released its one shooter.
  Seconds(1.3f);
  EXPECT_FALSE(marker.pendingDestroy());
  EXPECT_EQ(Count<TadProjEnemy>(), 1u);
  EXPECT_EQ(Plays(&MusicVibrate::swoosh), swoosh + 1);
  Seconds(0.3f);
  EXPECT_EQ(Count<tadprojrctspowner>(), 0u);
  EXPECT_EQ(Count<TadProjEnemy>(), 1u);
}

TEST_F(TadpoleShooter, AimsHalfASecondAfterTheReleaseAndDoesNotSteer) {
  Hold({2, -4, 0});
  Place("tadpole_shooter", {-1, 2, 0});  // a release
  Seconds(0.46f);
  TadProjEnemy* s = Shooter();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->launched());
  EXPECT_EQ(s->body()->velocity(), ql::Vec2(0, 0));
  Seconds(0.1f);
  ASSERT_TRUE(s->launched());
  EXPECT_EQ(s->PlayerPos, ql::Vec2(2, -4));
  Hold({-2, 5, 0});  // too late: the aim is taken
  Frames(2);
  ql::Vec2 v = s->body()->velocity();
  ql::Vec2 d = ql::Vec2(3, -6) / ql::Vec2(3, -6).Length();
  float expected = s->force * kStep / s->body()->mass;  // one step of the force
  EXPECT_NEAR(v.Length(), expected, 1e-3f);
  EXPECT_NEAR(v.x / v.Length(), d.x, 1e-4f);
  EXPECT_NEAR(v.y / v.Length(), d.y, 1e-4f);
  Seconds(1);
  EXPECT_NEAR(s->body()->velocity().x, v.x, 1e-4f);
  EXPECT_NEAR(s->body()->velocity().y, v.y, 1e-4f);
}

TEST_F(TadpoleShooter, IsGone4AndAHalfSecondsAfterTheRelease) {
  for (ql::Vec3 from : {ql::Vec3{-1, 2, 0}, ql::Vec3{0, -8, 0}}) {
    Hold({0, 0, 0});
    Place("tadpole_shooter", from);
    Seconds(4.46f);
    EXPECT_EQ(Count<TadProjEnemy>(), 1u);
    Seconds(0.1f);
    EXPECT_EQ(Count<TadProjEnemy>(), 0u);
  }
}

TEST_F(TadpoleShooter, ShootingTwoFollowersPaysTwoCoinsAndFliesOn) {
  Template("tadpole_follower_burst")->Get<DestroyAfter>()->seconds = 10;  // both still there to count
  Hold({0, -5.5f, 0});
  for (float y : {1.0f, -1.5f}) Place("tadpole_follower", {0, y, 0});
  Place("tadpole_shooter", {0, 5, 0});
  int coinSound = Plays(&MusicVibrate::coin);
  Seconds(3.2f);  // the second waits by the tadpole: the shooter reaches it at about 2.6 s
  EXPECT_EQ(tad->coin, 2);
  EXPECT_EQ(Count<tadenemy>(), 0u);
  EXPECT_EQ(Tagged("Enemy"), 0u);
  ASSERT_NE(Shooter(), nullptr);
  EXPECT_LT(Shooter()->body()->velocity().y, 0);
  EXPECT_EQ(Plays(&MusicVibrate::coin), coinSound);  // no sound for a shot follower
  std::vector<ql::Object*> bursts;
  engine().FindAllWithTag("Untagged", bursts);
  int effects = 0;
  for (ql::Object* o : bursts) effects += o->name() == "tadpole_follower_burst";
  EXPECT_EQ(effects, 2);
}

// From exactly the tadpole's place there is no direction: the shooter does not launch (no force,
// no sound, nothing undefined) and still goes at its time.
TEST_F(TadpoleShooter, FromTheTadpolesOwnPlaceItDoesNotLaunch) {
  Hold({1.5f, 3, 0});
  Place("tadpole_shooter", {1.5f, 3, 0});
  int swoosh = Plays(&MusicVibrate::swoosh);
  Seconds(1);
  TadProjEnemy* s = Shooter();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->launched());
  EXPECT_EQ(Plays(&MusicVibrate::swoosh), swoosh);
  EXPECT_EQ(s->body()->velocity(), ql::Vec2(0, 0));
  ql::Vec3 p = s->object().position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  EXPECT_EQ(p, ql::Vec3(1.5f, 3, 0));
  Seconds(3.6f);
  EXPECT_EQ(Count<TadProjEnemy>(), 0u);
}

}  // namespace
}  // namespace quillop::test
