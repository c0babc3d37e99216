// The Circle course and camera: which templates the segments use, where they stand, when the
// course advances, and the camera that follows sideways only.
#include "game_fixture.h"
#include "games/circle/circle.h"

namespace quillop::test {
namespace {

// The scene is loaded but its objects have not started: the course can be given other templates.
class CircleCourse : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine().LoadScene(3);
    Frames(1);
    road = engine().FindFirst<circleroadmanager>();
    ASSERT_NE(road, nullptr);
    ASSERT_FALSE(road->started());
  }
  void UseTemplates(std::initializer_list<const char*> names) {
    road->roadPrefabs.clear();
    for (const char* n : names) road->roadPrefabs.push_back(ql::TemplateRef{Template(n)});
  }
  void Start() {
    Frames(1);
    ball = &engine().FindFirst<Circle>()->object();
  }
  // Puts the ball at x in open air and runs the frame in which the course looks at it.
  void BallAt(float x) {
    ball->SetPosition({x, 0, 0});
    Frames(1);
  }
  std::vector<float> SegmentXs() const {
    std::vector<float> xs;
    for (const ql::ObjectRef& r : road->activeRodes()) xs.push_back(r->position().x);
    return xs;
  }
  std::string SegmentName(size_t i) const { return road->activeRodes()[i]->name(); }

  circleroadmanager* road = nullptr;
  ql::Object* ball = nullptr;
};

TEST_F(CircleCourse, StartsWithTwoSegmentsUnderTheManager) {
  Start();
  EXPECT_EQ(SegmentXs(), (std::vector<float>{0, 24.6f}));
  EXPECT_FLOAT_EQ(road->spawnz(), 49.2f);
  for (const ql::ObjectRef& r : road->activeRodes()) EXPECT_EQ(r->parent(), &road->object());
}

TEST_F(CircleCourse, AdvancesOnlyOnceTheBallIsPastThirty) {
  Start();
  struct Step {
    float ballX;
    std::vector<float> segments;
  } steps[] = {
      {30.0f, {0, 24.6f}},       // at 30 itself nothing moves
      {30.01f, {24.6f, 49.2f}},  // the first segment goes, the third comes
      {54.6f, {24.6f, 49.2f}},  {54.62f, {49.2f, 73.8f}},
      {400.0f, {73.8f, 98.4f}},  // at most one segment a frame, however far the ball is
  };
  for (const Step& s : steps) {
    BallAt(s.ballX);
    std::vector<float> xs = SegmentXs();
    ASSERT_EQ(xs.size(), s.segments.size()) << "ball at " << s.ballX;
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], s.segments[i], 1e-3f) << "ball at " << s.ballX;
  }
  Frames(1);
  EXPECT_EQ(engine().CountOfType(typeid(circleroadmanager)), 1u);
  // The removed segments are gone from the scene, not only from the list.
  size_t segments = 0;
  for (size_t i = 0; i < road->object().childCount(); ++i) segments += !road->object().child(i)->pendingDestroy();
  EXPECT_EQ(segments, 2u);
}

struct AlternationCase {
  const char* name;
  std::vector<const char*> templates;
  std::vector<const char*> expected;  // the first segments' templates, in order
};

class CircleTemplates : public CircleCourse, public ::testing::WithParamInterface<AlternationCase> {};

TEST_P(CircleTemplates, PickedInTurn) {
  const AlternationCase& c = GetParam();
  road->roadPrefabs.clear();
  for (const char* n : c.templates) road->roadPrefabs.push_back(ql::TemplateRef{Template(n)});
  Start();
  std::vector<std::string> seen = {SegmentName(0), SegmentName(1)};
  for (int k = 0; seen.size() < c.expected.size(); ++k) {
    BallAt(30.1f + 24.6f * static_cast<float>(k));
    seen.push_back(SegmentName(1));
  }
  for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_EQ(seen[i], c.expected[i]) << "segment " << i;
}

INSTANTIATE_TEST_SUITE_P(Circle, CircleTemplates,
                         ::testing::Values(AlternationCase{"OneTemplateEveryTime",
                                                           {"circle_road_gates"},
                                                           {"circle_road_gates", "circle_road_gates",
                                                            "circle_road_gates", "circle_road_gates"}},
                                           AlternationCase{
                                               "TwoStrictlyInTurnFromTheSecond",
                                               {"circle_road_gates", "circle_road_zigzag"},
                                               {"circle_road_zigzag", "circle_road_gates", "circle_road_zigzag",
                                                "circle_road_gates", "circle_road_zigzag", "circle_road_gates"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CircleCourse, NeighboursNeverShareATemplate) {
  Start();  // the scene's four templates
  std::vector<std::string> seen = {SegmentName(0), SegmentName(1)};
  for (int k = 0; seen.size() < 60; ++k) {
    BallAt(30.1f + 24.6f * static_cast<float>(k));
    seen.push_back(SegmentName(1));
  }
  EXPECT_NE(seen[0], "circle_road_gates");  // the first draw must differ from index 0
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << "segment " << i;
}

TEST_F(CircleCourse, NoTemplatesBuildsNothingAndKeepsRunning) {
  road->roadPrefabs.clear();
  Start();
  EXPECT_TRUE(road->activeRodes().empty());
  BallAt(100);
  Frames(3);
  EXPECT_TRUE(road->activeRodes().empty());
}

TEST_F(CircleCourse, CameraFollowsOnlySideways) {
  Start();
  auto* cam = engine().FindFirst<circlecamera>();
  ASSERT_NE(cam, nullptr);
  ql::Vec3 start = cam->startpos();
  for (ql::Vec3 p : {ql::Vec3{10, 4, 0}, ql::Vec3{17.5f, -3, 0}, ql::Vec3{40, 2, 0}}) {
    ball->SetPosition(p);
    Frames(1);
    EXPECT_NEAR(cam->object().position().x, ball->position().x + cam->x, 1e-4f);
    EXPECT_EQ(cam->object().position().y, start.y);
    EXPECT_EQ(cam->object().position().z, circlecamera::kDepth);
  }
  cam->resetcam();
  EXPECT_EQ(cam->object().position(), start);
}

}  // namespace
}  // namespace quillop::test
