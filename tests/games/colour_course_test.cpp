// The Colour jump course as data: every obstacle template holds segments of the four colours,
// one gate and one changer on the ball's path; arcs are drawn and triggered by the same outline;
// the triggers follow that outline in play; the spinning parts and the camera.
#include <cmath>
#include <map>
#include <vector>

#include "game_fixture.h"
#include "games/colour/colour.h"

namespace quillop::test {
namespace {

class ColourCourse : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    player::score = 0;
    Open(4);
    ball = engine().FindFirst<player>();
    ASSERT_NE(ball, nullptr);
  }
  void TearDown() override {
    player::score = 0;
    GameFixture::TearDown();
  }
  static void Walk(ql::Object& o, std::vector<ql::Object*>& out) {
    out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), out);
  }
  static double Area(const std::vector<ql::Vec2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      const ql::Vec2& u = p[i];
      const ql::Vec2& v = p[(i + 1) % p.size()];
      a += static_cast<double>(u.x) * v.y - static_cast<double>(v.x) * u.y;
    }
    return std::fabs(a) / 2;
  }
  player* ball = nullptr;
};

TEST_F(ColourCourse, EveryObstacleHasTheFourColoursAGateAndAChangerOnThePath) {
  ASSERT_EQ(ball->obstacles.size(), 3u);
  for (const ql::TemplateRef& ref : ball->obstacles) {
    ql::Object* tpl = ref.get();
    ASSERT_NE(tpl, nullptr);
    SCOPED_TRACE(tpl->name());
    EXPECT_NE(tpl->Get<obstacle>(), nullptr);
    std::vector<ql::Object*> all;
    Walk(*tpl, all);
    std::map<std::string, int> tags;
    for (ql::Object* o : all) {
      ++tags[o->tag()];
      if (o->CompareTag("Scored") || o->CompareTag("ColorChanger")) {
        EXPECT_EQ(o->localPosition().x, 0) << o->name();  // the ball only ever moves up and down x = 0
        auto* c = o->Get<ql::Collider2D>();
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(c->isTrigger);
      }
      if (o->CompareTag("BLUE") || o->CompareTag("YELLOW") || o->CompareTag("PINK") || o->CompareTag("PURPLE")) {
        EXPECT_NE(o->parent()->Get<rotatecolor>(), nullptr) << o->name();
        EXPECT_NE(o->parent()->Get<rotatecolor>()->rotationspeed, 0);
        for (const auto& c : o->components())
          if (auto* col = dynamic_cast<ql::Collider2D*>(c.get())) {
            EXPECT_TRUE(col->isTrigger) << o->name();
          }
      }
    }
    EXPECT_EQ(tags["Scored"], 1);
    EXPECT_EQ(tags["ColorChanger"], 1);
    for (const char* colour : player::kColourNames) EXPECT_GE(tags[colour], 1) << colour;
  }
}

TEST_F(ColourCourse, ArcsAreTriggeredByExactlyTheOutlineTheyDraw) {
  std::vector<ql::Object*> all;
  Walk(*Template("colour_ring"), all);
  int arcs = 0;
  for (ql::Object* o : all) {
    auto* sprite = o->Get<ql::SpriteRenderer>();
    if (!sprite || sprite->shape() != "polygon" || o->CompareTag("Scored")) continue;
    ++arcs;
    SCOPED_TRACE(o->name());
    double pieces = 0;
    int count = 0;
    for (const auto& c : o->components()) {
      auto* poly = dynamic_cast<ql::PolygonCollider2D*>(c.get());
      if (!poly) continue;
      EXPECT_TRUE(poly->isTrigger);
      const size_t size = poly->pathSize > 0 ? static_cast<size_t>(poly->pathSize) : poly->points.size();
      ASSERT_EQ(poly->points.size() % size, 0u);
      for (size_t first = 0; first < poly->points.size(); first += size) {  // each path one convex piece
        ++count;
        EXPECT_LE(size, 8u);
        std::vector<ql::Vec2> path(poly->points.begin() + static_cast<std::ptrdiff_t>(first),
                                   poly->points.begin() + static_cast<std::ptrdiff_t>(first + size));
        pieces += Area(path);
        for (const ql::Vec2& p : path) {  // every corner of a piece is a corner of the outline
          bool onOutline = false;
          for (const ql::Vec2& q : sprite->points())
            onOutline |= std::fabs(p.x - q.x) < 1e-5f && std::fabs(p.y - q.y) < 1e-5f;
          EXPECT_TRUE(onOutline) << p.x << ", " << p.y;
        }
      }
    }
    EXPECT_GT(count, 1);
    EXPECT_NEAR(pieces, Area(sprite->points()), 1e-4);  // and the pieces cover it without overlap
    // A real arc: a quarter band, not a box.
    EXPECT_NEAR(Area(sprite->points()), M_PI / 4 * (1.55 * 1.55 - 1.3 * 1.3), 0.01);
  }
  EXPECT_EQ(arcs, 4);
}

struct TouchCase {
  const char* name;
  ql::Vec2 at;        // relative to the ring's centre, unturned
  const char* fatal;  // the colour met there, or none
};

class ColourArcTouch : public ColourCourse, public ::testing::WithParamInterface<TouchCase> {};

// Points inside the box around the first quarter arc (counter-clockwise from +x) but off the band
// meet nothing; points on the band meet its colour.
TEST_P(ColourArcTouch, TheBallMeetsTheArcWhereItIsDrawn) {
  std::vector<obstacle*> all;
  engine().FindAll(all);
  for (obstacle* o : all) engine().Destroy(o->object());
  ql::Object& ring = engine().Instantiate(*Template("colour_ring"), {0, 20, 0});
  ring.FindChild("Spinner")->Get<rotatecolor>()->rotationspeed = 0;
  engine().Destroy(*ring.FindChild("Gate"));
  ql::Rigidbody2D* body = ball->circle.get();
  body->SetGravityScale(0);
  body->SetVelocity({0, 0});
  ball->currentcolor = "none";
  ball->object().SetPosition({GetParam().at.x, 20 + GetParam().at.y, 0});
  Frames(2);
  EXPECT_EQ(ball->gameplay, GetParam().fatal == nullptr);
  if (GetParam().fatal) {
    EXPECT_TRUE(engine().log().Contains(std::string("touched '") + GetParam().fatal + "'"));
  }
}

INSTANTIATE_TEST_SUITE_P(Colour, ColourArcTouch,
                         ::testing::Values(TouchCase{"InTheHole", {0.6f, 0.6f}, nullptr},
                                           TouchCase{"OutsideTheCorner", {1.3f, 1.3f}, nullptr},
                                           TouchCase{"OnTheBand", {1.0f, 1.0f}, "BLUE"},
                                           TouchCase{"GrazingTheInnerEdge", {-0.3f, 1.12f}, "YELLOW"},
                                           TouchCase{"ClearOfTheInnerEdge", {-0.3f, 1.0f}, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourCourse, PartsSpinAtTheirSpeedAboutTheirOwnZ) {
  ql::Object& ring = engine().Instantiate(*Template("colour_ring"), {0, 40, 0});
  ql::Object& spinner = *ring.FindChild("Spinner");
  float speed = spinner.Get<rotatecolor>()->rotationspeed;
  Frames(1);  // the clone starts
  float before = spinner.localEulerAngles().z;
  Frames(10);
  float turned = std::remainder(spinner.localEulerAngles().z - before, 360.0f);
  EXPECT_NEAR(turned, speed * 10 * kStep, 1e-3f);
  EXPECT_EQ(ring.position(), ql::Vec3(0, 40, 0));
}

}  // namespace
}  // namespace quillop::test
