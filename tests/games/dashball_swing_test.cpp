// The dash ball camera: a 90-degree swing about the world's vertical axis at each new multiple of
// the divisor (20, 40, 60 with the defaults), the world standing still meanwhile, and no swing
// during a game over.
#include <algorithm>
#include <cmath>

#include "dashball_fixture.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace quillop::test {
namespace {

class DashballSwing : public DashballTest {
 protected:
  void SetUp() override {
    DashballTest::SetUp();
    QuietField();
    UntilReady();
  }
  void ScoreTo(int32_t score) { ball->Addscore(score - ball->score); }
  // Runs until the running swing ends; returns its length in frames.
  int SwingFrames() {
    int n = 0;
    while (cam->startorotatecamera) {
      Frames(1);
      ++n;
      if (n > 200) break;
    }
    return n;
  }
  static float Flat(ql::Vec3 v) { return std::hypot(v.x, v.z); }
};

TEST_F(DashballSwing, AtTwentyTheCameraOrbitsTheOriginWhileBallTapsAndObstaclesStandStill) {
  Tap();  // the ball runs forward
  ql::Object& block = Place("dashball_block", {6, 0, 3});
  Frames(2);
  const ql::Vec3 eye = cam->object().position();
  const ql::Quat look = cam->object().rotation();
  ScoreTo(20);
  Frames(1);
  ASSERT_TRUE(cam->startorotatecamera);
  EXPECT_FALSE(cam->camerarotatefinish);
  EXPECT_TRUE(ball->touchdisable);
  EXPECT_EQ(ball->scoretoscalecamera, 20);  // the ball's next frame advances it
  const ql::Vec3 ballAt = BallAt(), blockAt = block.position();
  Tap();  // ignored
  EXPECT_EQ(ball->scoretoscalecamera, 40);
  EXPECT_FALSE(ball->checkenable);
  // 90 degrees at 90 a second: 1.8 a frame, the first in the frame the swing started.
  EXPECT_EQ(1 + 2 + SwingFrames(), 51);
  EXPECT_FALSE(ball->touchdisable);
  EXPECT_TRUE(cam->camerarotatefinish);
  EXPECT_GE(cam->turned(), 90.0f);
  EXPECT_LT(cam->turned(), 90.0f + 90 * kStep);
  EXPECT_EQ(BallAt(), ballAt);
  EXPECT_EQ(block.position(), blockAt);
  EXPECT_TRUE(ball->directionreturn());  // the ignored tap did not flip it
  // The camera went round the origin by the turned angle, keeping its height and distance, and
  // turned its view with it.
  ql::Quat turn = ql::Quat::AngleAxis(cam->turned(), {0, 1, 0});
  ql::Vec3 expected = turn.Rotate(eye);
  ql::Vec3 now = cam->object().position();
  EXPECT_NEAR(now.x, expected.x, 1e-3f);
  EXPECT_NEAR(now.y, eye.y, 1e-4f);
  EXPECT_NEAR(now.z, expected.z, 1e-3f);
  EXPECT_NEAR(Flat(now), Flat(eye), 1e-3f);
  ql::Vec3 forward = cam->object().rotation().Rotate({0, 0, 1}), want = (turn * look).Rotate({0, 0, 1});
  EXPECT_NEAR(forward.x, want.x, 1e-4f);
  EXPECT_NEAR(forward.z, want.z, 1e-4f);
  // The world moves on: the ball in its old direction, the block toward -x.
  Frames(1);
  EXPECT_NEAR(BallAt().z, ballAt.z + 7 * kStep, 1e-4f);
  EXPECT_LT(block.position().x, blockAt.x);
}

TEST_F(DashballSwing, SwingsComeAtTwentyFortyAndSixtyOnlyOnceEach) {
  ball->speed = 0;  // the ball stays on the strip while the score is driven
  int swings = 0;
  bool was = false;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (cam->startorotatecamera && !was) ++swings;
      was = cam->startorotatecamera;
    }
  };
  for (int32_t score : {19, 20, 21, 39, 40, 41, 59, 60, 61}) {
    ScoreTo(score);
    run(140);  // longer than a swing and the divisor's 2-second re-arming
  }
  EXPECT_EQ(swings, 3);
  EXPECT_EQ(ball->scoretoscalecamera, 80);
  EXPECT_NEAR(cam->turned(), 90, 90 * kStep);
}

TEST_F(DashballSwing, AGameOverOnAMultipleWaitsAndTheSwingFollowsTheRevival) {
  ball->gameover = true;  // as after an obstacle
  ScoreTo(20);
  Frames(60);
  EXPECT_FALSE(cam->startorotatecamera);
  EXPECT_EQ(ball->scoretoscalecamera, 20);
  ball->Continue();
  Frames(1);
  EXPECT_TRUE(cam->startorotatecamera);
  EXPECT_TRUE(ball->touchdisable);
}

TEST_F(DashballSwing, ObjectsThatTheSwingTurnsOutOfViewAreRemoved) {
  ball->speed = 0;
  ScoreTo(20);
  Frames(1);
  ASSERT_TRUE(cam->startorotatecamera);
  // A grid of coins around the strip (clear of the ball): they stand during the swing.
  std::vector<ql::ObjectRef> coins;
  for (float x = -8; x <= 8; x += 4)
    for (float z = -8; z <= 8; z += 4)
      if (x != 0 || z != 0) coins.emplace_back(&Place("dashball_coin", {x, 0, z}));
  const ql::Renderer* renderer = engine().System<ql::Renderer>();
  std::vector<bool> everSeen(coins.size(), false);
  while (cam->startorotatecamera) {
    Frames(1);
    for (size_t i = 0; i < coins.size(); ++i)
      if (ql::Object* c = coins[i].get()) everSeen[i] = everSeen[i] || renderer->IsVisible(*c);
  }
  Frames(1);
  int removed = 0, kept = 0;
  for (size_t i = 0; i < coins.size(); ++i) {
    ql::Object* c = coins[i].get();
    if (!c) {
      EXPECT_TRUE(everSeen[i]) << i;  // only what was in view can leave it
      ++removed;
    } else {
      EXPECT_TRUE(renderer->IsVisible(*c) || !everSeen[i]) << c->position().x << " " << c->position().z;
      ++kept;
    }
  }
  EXPECT_GT(removed, 0);
  EXPECT_GT(kept, 0);
}

TEST_F(DashballSwing, TheCameraFitsItsWidthToTheScreensShape) {
  const ql::Camera* camera = ql::Camera::Main(engine());
  ASSERT_NE(camera, nullptr);
  const ql::Screen& screen = ql::Camera::ScreenOf(engine());
  const float aspect = static_cast<float>(screen.width()) / static_cast<float>(screen.height());
  const float across = 2 * std::atan(std::tan(camera->fieldOfView * 0.5f * ql::kDegToRad) * aspect) * ql::kRadToDeg;
  EXPECT_NEAR(across, cam->object().Get<DashCamFit>()->horizontalFieldOfView, 1e-3f);
  EXPECT_FALSE(camera->orthographic);
}

}  // namespace
}  // namespace quillop::test
