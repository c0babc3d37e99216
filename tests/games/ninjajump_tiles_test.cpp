// The ninja's platforms and camera: the first two platforms' ranges, a new platform ahead of the
// camera, and the camera's glide (its target, where it stops, a long frame, a target behind).
#include <algorithm>
#include <vector>

#include "game_fixture.h"
#include "games/ninjajump/ninjajump.h"
#include "platform/render/camera.h"

namespace quillop::test {
namespace {

// Checks where platforms appear and how the camera follows. The fixture opens the scene and keeps
// the tile manager, the ninja and the camera's object. Tests clear the platforms, call the tile
// manager directly instead of playing a landing, then read positions or run frames. A landing call
// does two jobs: it places a platform relative to the camera and sets a glide target relative to
// the landing.
class NinjaTiles : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(7);
    tiles = engine().FindFirst<Ninjatilemanager>();
    ninja = engine().FindFirst<Ninjajump>();
    ASSERT_NE(tiles, nullptr);
    ASSERT_NE(ninja, nullptr);
    camera = &ql::Camera::Main(engine())->object();
  }
  std::vector<ql::Object*> Platforms() {
    std::vector<ql::Object*> out;
    engine().FindAllWithTag("Scored", out);
    return out;
  }
  // Runs a frame after the removal so that the old platforms are gone before a test counts the new
  // ones or takes the first of the list.
  void ClearPlatforms() {
    ninja->destroygrounds();
    Frames(1);
  }

  Ninjatilemanager* tiles = nullptr;
  Ninjajump* ninja = nullptr;
  ql::Object* camera = nullptr;
};

TEST_F(NinjaTiles, TheFirstTwoPlatformsAndTheNinjaAboveTheFirst) {
  for (int round = 0; round < 100; ++round) {
    ClearPlatforms();
    tiles->CreateInitialPlatform();
    std::vector<ql::Object*> p = Platforms();
    ASSERT_EQ(p.size(), 2u);
    ql::Vec3 first = p[0]->position(), second = p[1]->position();
    EXPECT_GE(first.x, -2);
    EXPECT_LE(first.x, -1);
    // [1, 2], moved on as a whole when it would come nearer to the first than minspacing.
    float from = std::max(1.0f, first.x + tiles->minspacing());
    EXPECT_GE(second.x, from);
    EXPECT_LE(second.x, from + 1);
    for (const ql::Vec3& at : {first, second}) {
      EXPECT_GE(at.y, -4.5f);
      EXPECT_LE(at.y, -3.2f);
      EXPECT_EQ(at.z, 0);
    }
    EXPECT_EQ(p[0]->rotation(), ql::Quat::Identity());
    EXPECT_EQ(ninja->object().position(), first + ql::Vec3(0, Ninjatilemanager::kNinjaAbove, 0));
  }
}

TEST_F(NinjaTiles, ANewPlatformStandsAheadOfTheCameraAndTheGlideHeadsForTheLandingPlusTwo) {
  ninja->body()->SetGravityScale(0);  // nothing must move but the camera
  for (int round = 0; round < 50; ++round) {
    ClearPlatforms();
    camera->SetPosition({10, 0, -10});
    tiles->CreateNewPlatformAndLerp(12);
    std::vector<ql::Object*> p = Platforms();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_GE(p[0]->position().x, 14.5f);
    EXPECT_LE(p[0]->position().x, 15);
    EXPECT_GE(p[0]->position().y, -4.5f);
    EXPECT_LE(p[0]->position().y, -3.2f);
    EXPECT_TRUE(tiles->lerpcamera);
    EXPECT_EQ(tiles->lerpx(), 14);
  }
  // The glide: 2.5 % of the way a frame at 60 frames a second; it ends at 13.93 or more.
  float before = camera->position().x;
  int frames = 0;
  while (tiles->lerpcamera && frames < 600) {
    before = camera->position().x;
    engine().RunFrame(1.0f / 60);
    ++frames;
  }
  EXPECT_FALSE(tiles->lerpcamera);
  EXPECT_LT(before, 14 - Ninjatilemanager::kStopShort);
  EXPECT_GE(camera->position().x, 14 - Ninjatilemanager::kStopShort);
  EXPECT_LT(camera->position().x, 14);  // no final snap
  EXPECT_NEAR(frames, 160, 2);          // 4 units down to 0.07: 0.975^n = 0.0175
  EXPECT_EQ(camera->position().y, 0);
  EXPECT_EQ(camera->position().z, -10);
  float stopped = camera->position().x;
  Frames(10);
  EXPECT_EQ(camera->position().x, stopped);
}

struct GlideCase {
  const char* name;
  float from, target, frameTime, expected;
};

class NinjaGlide : public NinjaTiles, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(NinjaGlide, OneStepAndTheGlideEnds) {
  const GlideCase& c = GetParam();
  camera->SetPosition({c.from, 0.5f, -10});
  // The call adds maxx() to the landing, so subtracting it here makes the glide head for exactly
  // c.target.
  tiles->CreateNewPlatformAndLerp(c.target - tiles->maxx());
  engine().RunFrame(c.frameTime);
  EXPECT_NEAR(camera->position().x, c.expected, 1e-4f);
  EXPECT_EQ(camera->position().y, 0.5f);
  EXPECT_EQ(camera->position().z, -10);
  EXPECT_FALSE(tiles->lerpcamera);
}

INSTANTIATE_TEST_SUITE_P(Ninja, NinjaGlide,
                         ::testing::Values(GlideCase{"LongFrameJumpsOntoTheTarget", 10, 14, 1 / 1.5f, 14},
                                           GlideCase{"LongerFrameToo", 10, 14, 0.9f, 14},
                                           // the factor's share of the way back, and the camera is then past the stop
                                           GlideCase{"TargetBehind", 20, 14, 0.1f, 20 - 6 * 0.15f},
                                           GlideCase{"JustShortOfTheTarget", 13.95f, 14, 0.02f,
                                                     13.95f + 0.05f * 0.03f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NinjaTiles, ALandingDuringAGlideReplacesTheTargetAndPlacesFromWhereTheCameraIs) {
  ninja->body()->SetGravityScale(0);
  tiles->CreateNewPlatformAndLerp(1.5f);
  Frames(20);
  ASSERT_TRUE(tiles->lerpcamera);
  ClearPlatforms();
  float camX = camera->position().x;
  // The first target is 3.5, so the camera is still well short of it when the second landing
  // comes.
  ASSERT_LT(camX, 3);
  tiles->CreateNewPlatformAndLerp(4.5f);
  EXPECT_EQ(tiles->lerpx(), 6.5f);
  ql::Object* p = Platforms()[0];
  EXPECT_GE(p->position().x, camX + 4.5f);
  EXPECT_LE(p->position().x, camX + 5);
}

TEST_F(NinjaTiles, LandingsThatLeaveTheCameraStillPlaceEachPlatformClearOfTheLast) {
  // Hops on one platform, each a scoring landing: the camera's range alone would pile the new
  // platforms on one another.
  ninja->body()->SetGravityScale(0);
  ClearPlatforms();
  for (int landing = 0; landing < 12; ++landing) {
    tiles->lerpcamera = false;
    tiles->CreateNewPlatformAndLerp(0);
  }
  std::vector<ql::Object*> p = Platforms();
  ASSERT_EQ(p.size(), 12u);
  EXPECT_GE(p[0]->position().x, 4.5f);
  EXPECT_LE(p[0]->position().x, 5);
  for (size_t i = 1; i < p.size(); ++i) {
    float step = p[i]->position().x - p[i - 1]->position().x;
    EXPECT_GE(step, tiles->minspacing()) << i;
    EXPECT_LE(step, tiles->minspacing() + 0.5f) << i;
  }
  // The slabs are 1.7 wide and the ninja 0.5: the gap between two lets it fall through.
  EXPECT_GE(tiles->minspacing(), 1.7f + 0.5f);
}

}  // namespace
}  // namespace quillop::test
