// Fairness: a patient player passes the first obstacles. The pilot sees what a player sees (the
// segments, their spin, its own colour) and waits: each moment it picks the highest height to
// hover at for which hovering stays clear of every foreign segment for the next 3 seconds.
#include <cmath>
#include <vector>

#include "game_fixture.h"
#include "games/colour/colour.h"

namespace quillop::test {
namespace {

struct Piece {
  std::vector<ql::Vec2> points;  // world, now
  ql::Vec2 pivot;                // the spinner's world position
  float spin;                    // radians per second
  std::string tag;
};

bool CircleMeetsPolygon(ql::Vec2 c, float r, const std::vector<ql::Vec2>& poly) {
  bool inside = true;
  float best = 1e9f;
  for (size_t i = 0; i < poly.size(); ++i) {
    ql::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    ql::Vec2 ab = b - a, ac = c - a;
    float cross = ab.x * ac.y - ab.y * ac.x;
    if (cross < 0) inside = false;
    float t = std::clamp((ac.x * ab.x + ac.y * ab.y) / (ab.x * ab.x + ab.y * ab.y), 0.0f, 1.0f);
    ql::Vec2 d = c - (a + ab * t);
    best = std::min(best, d.x * d.x + d.y * d.y);
  }
  return inside || best < r * r;
}

class ColourFairness : public GameFixture, public ::testing::WithParamInterface<uint64_t> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    player::score = 0;
    engine().random().Seed(GetParam());
    Open(4);
    ball = engine().FindFirst<player>();
    ASSERT_NE(ball, nullptr);
  }
  void TearDown() override {
    player::score = 0;
    GameFixture::TearDown();
  }

  void Collect() {
    pieces.clear();
    std::vector<rotatecolor*> spinners;
    engine().FindAll(spinners);
    for (rotatecolor* s : spinners) {
      ql::Object& spinner = s->object();
      for (size_t i = 0; i < spinner.childCount(); ++i) {
        ql::Object& part = *spinner.child(i);
        for (const auto& c : part.components()) {
          Piece p{{}, spinner.position().xy(), s->rotationspeed * static_cast<float>(M_PI) / 180, part.tag()};
          if (auto* poly = dynamic_cast<ql::PolygonCollider2D*>(c.get())) {
            for (ql::Vec2 q : poly->points) p.points.push_back(part.TransformPoint({q.x, q.y, 0}).xy());
          } else if (auto* box = dynamic_cast<ql::BoxCollider2D*>(c.get())) {
            ql::Vec2 h = box->size * 0.5f;
            for (ql::Vec2 q : {ql::Vec2{-h.x, -h.y}, ql::Vec2{h.x, -h.y}, ql::Vec2{h.x, h.y}, ql::Vec2{-h.x, h.y}})
              p.points.push_back(part.TransformPoint({q.x, q.y, 0}).xy());
          } else {
            continue;
          }
          pieces.push_back(std::move(p));
        }
      }
    }
  }
  bool Hits(ql::Vec2 at, float t) const {
    for (const Piece& p : pieces) {
      if (p.tag == ball->currentcolor) continue;
      if (std::fabs(p.pivot.y - at.y) > 3.5f) continue;
      float a = p.spin * t, c = std::cos(a), s = std::sin(a);
      std::vector<ql::Vec2> turned;
      for (ql::Vec2 q : p.points) {
        ql::Vec2 d = q - p.pivot;
        turned.push_back(p.pivot + ql::Vec2{d.x * c - d.y * s, d.x * s + d.y * c});
      }
      if (CircleMeetsPolygon(at, kRadius, turned)) return true;
    }
    return false;
  }
  struct Ball {
    float y, v;
    bool canTap;
  };
  // One frame of the game as the pilot models it: the physics step (the spinners turn after it,
  // in the frame's updates), then the tap, which replaces the velocity, when hovering asks for it.
  bool Step(Ball& b, float height, float g) const {
    b.v += g * kStep;
    b.y += b.v * kStep;
    if (b.y < ball->clamp) b.y = ball->clamp, b.v = std::max(b.v, 0.0f);
    bool tap = b.canTap && b.v <= 0 && b.y < height;
    b.canTap = !tap;  // a press and its release take a frame each
    if (tap) b.v = static_cast<float>(ball->jumpforce);
    return tap;
  }
  Ball Now() const { return {ball->object().position().y, ball->circle->velocity().y, !tapped}; }
  bool HoverIsClear(float height, int frames, float lowest) const {
    Ball b = Now();
    float g = -9.81f * ball->circle->gravityScale;
    for (int f = 0; f < frames; ++f) {
      Step(b, height, g);
      ql::Vec2 at{ball->object().position().x, b.y};
      if (b.y < lowest || Hits(at, static_cast<float>(f) * kStep)) return false;
    }
    return true;
  }
  // Plays one frame: taps when hovering at the highest clear height asks for it.
  void Play() {
    Collect();
    float y = ball->object().position().y;
    float target = ball->clamp - 1;  // nothing clear: let it fall
    float lowest = engine().FindWithTag("MainCamera")->position().y - followcam::kFallLimit + 0.2f;
    for (float h = y + 3.0f; h >= y - 3.0f; h -= 0.25f)
      if (HoverIsClear(h, 150, lowest)) {
        target = h;
        break;
      }
    Ball b = Now();
    if (tapped) {
      Release();
      tapped = false;
    } else if (Step(b, target, -9.81f * ball->circle->gravityScale)) {
      // The model taps after this frame's step; the press is read in this frame's update.
      PressFrame();
      tapped = true;
    } else {
      Frames(1);
    }
  }

  static constexpr float kRadius = 0.22f + 0.03f;  // the ball, and a margin for the physics skin
  player* ball = nullptr;
  std::vector<Piece> pieces;
  bool tapped = false;
};

TEST_P(ColourFairness, APatientPlayerPassesTheFirstObstacles) {
  constexpr int kObstacles = 6;
  int frames = 0;
  while (player::score < kObstacles && ball->gameplay && frames < 60 * 50) {
    Play();
    ++frames;
  }
  std::string why;
  for (std::string_view line : engine().log().lines())
    if (line.find("touched") != std::string::npos) why = line;
  std::vector<obstacle*> course;
  engine().FindAll(course);
  for (obstacle* o : course) why += " / " + o->object().name() + " at " + std::to_string(o->object().position().y);
  EXPECT_TRUE(ball->gameplay) << "lost at " << player::score << " points, y " << ball->object().position().y << ": "
                              << why;
  EXPECT_EQ(player::score, kObstacles) << frames << " frames";
}

INSTANTIATE_TEST_SUITE_P(Colour, ColourFairness, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace quillop::test
