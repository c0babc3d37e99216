// The dash ball ground path: laying low on both sides, the rise level with the middle piece, a
// long frame during the rise, and a strip of no pieces that never becomes ready.
#include "dashball_fixture.h"

namespace quillop::test {
namespace {

class DashballGround : public DashballTest {
 protected:
  ql::Object* Piece(const std::vector<ql::ObjectRef>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
  }
  ql::Vec3 Middle() { return ground->firstGround->position(); }
};

TEST_F(DashballGround, PiecesAreLaidLowOneASideEveryTenthThenRiseLevelWithTheMiddle) {
  // The scene-start frame laid the first piece of each side, 10 units low, one length away.
  ASSERT_EQ(ground->forward().size(), 1u);
  ASSERT_EQ(ground->back().size(), 1u);
  EXPECT_EQ(Piece(ground->forward(), 0)->position(), Middle() + ql::Vec3(0, -10, 1));
  EXPECT_EQ(Piece(ground->back(), 0)->position(), Middle() + ql::Vec3(0, -10, -1));
  float laidAt = 0;
  size_t seen = 1;
  while (!ground->laid()) {
    Frames(1);
    ASSERT_EQ(ground->forward().size(), ground->back().size());
    if (ground->forward().size() != seen) {
      seen = ground->forward().size();
      float t = static_cast<float>(engine().time().sceneTime);
      if (laidAt > 0) {
        EXPECT_NEAR(t - laidAt, 0.1f, 0.021f) << seen;
      }
      laidAt = t;
    }
    ASSERT_LT(engine().time().sceneTime, 1.0);
  }
  EXPECT_EQ(seen, 5u);
  EXPECT_FALSE(ground->finishmoveground);
  EXPECT_GT(engine().time().sceneTime, 0.49);
  float ready = UntilReady();
  EXPECT_NEAR(ready, 1.52f, 0.05f);
  // Eleven pieces, five either side of the middle, end to end and level with it.
  for (const auto* list : {&ground->forward(), &ground->back()}) {
    float side = list == &ground->forward() ? 1.0f : -1.0f;
    for (size_t i = 0; i < 5; ++i) {
      ql::Object* p = Piece(*list, i);
      ASSERT_NE(p, nullptr);
      EXPECT_NEAR(p->position().y, Middle().y, 1e-5f);
      EXPECT_EQ(p->position().x, Middle().x);
      EXPECT_EQ(p->position().z, side * static_cast<float>(i + 1));
      EXPECT_EQ(p->parent(), ground->firstGround->parent());
    }
  }
  Frames(50);  // the strip never moves again
  EXPECT_NEAR(Piece(ground->back(), 4)->position().y, Middle().y, 1e-5f);
}

TEST_F(DashballGround, AFrameLongerThanTheRiseEndsItOnTheNextFrameExactly) {
  QuietField();
  while (!ground->riseStarted()) Frames(1);
  const ql::Vec3 end = Piece(ground->forward(), 2)->position() + ql::Vec3(0, 10, 0);
  engine().RunFrame(1.5f);
  EXPECT_FALSE(ground->finishmoveground);
  Frames(1);
  EXPECT_TRUE(ground->finishmoveground);
  EXPECT_EQ(Piece(ground->forward(), 2)->position(), end);
  for (const auto* list : {&ground->forward(), &ground->back()})
    for (const ql::ObjectRef& p : *list) EXPECT_NEAR(p->position().y, Middle().y, 1e-5f);
}

// The count is set as a scene file would, before the scene starts.
class DashballNoPieces : public DashballTest {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine().LoadScene(5);
    Frames(1);
    Grab();
    SetField(*ground, "numberOfGrounds", int32_t{0});
    Frames(1);
  }
};

TEST_F(DashballNoPieces, TheFieldIsNeverReady) {
  for (int i = 0; i < 250; ++i) {
    if (i % 25 == 0) Tap();
    Frames(1);
  }
  EXPECT_TRUE(ground->forward().empty());
  EXPECT_TRUE(ground->back().empty());
  EXPECT_TRUE(ground->riseStarted());
  EXPECT_FALSE(ground->finishmoveground);
  EXPECT_EQ(ball->direction(), ql::Vec3());
  EXPECT_FALSE(ball->directionreturn());
  EXPECT_EQ(ball->score, 0);
  EXPECT_EQ(ball->bestLabel->object().Get<ql::CanvasGroup>()->alpha, 1);
}

}  // namespace
}  // namespace quillop::test
