// Values out of any sane range, set at run time, are clamped before Box2D sees them: the world
// steps on, and each kind of clamp is logged once per thing.
#include "tests/physics2d/physics2d_test_support.h"

#include <cmath>

#include "platform/core/physical_limits.h"
#include "platform/data/scene_file.h"

namespace ql::test {
namespace {

// Feeds infinite, NaN and huge values to the 2D physics by two routes and checks that neither lets
// them through. Values set from code are clamped while the world keeps stepping, with one log line
// for each kind of clamp on each object. Values read from scene text make ParseSceneFile fail with
// a message that names the field. The runtime test counts log lines through LogLinesWith, while
// the file test needs no engine.
class HostileValues : public World2DTest {
 protected:
  size_t LogLinesWith(const std::string& text) {
    size_t n = 0;
    // Adds one per matching line, however often the text occurs in it.
    for (std::string_view l : engine.log().lines()) n += l.find(text) != std::string::npos;
    return n;
  }
};

TEST_F(HostileValues, HugeOrNonFinitePositionsAndSizesAreClampedAndLoggedOnce) {
  using L = PhysicalLimits;
  Object& ground = Box("Ground", {0, -2}, {4, 1});
  Object& far = engine.CreateObject("Far");
  far.SetPosition({INFINITY, -INFINITY, 0});
  far.Add<CircleCollider2D>().radius = 0.5f;
  auto& farBody = far.Add<Rigidbody2D>();
  Object& big = engine.CreateObject("Big");
  // 1e38 still fits a float, but its square does not, so a check for finite values alone would
  // miss it.
  big.Add<CircleCollider2D>().radius = 1e38f;
  Object& wide = Box("Wide", {3, 3}, {INFINITY, 1});
  Object& scaled = Box("Scaled", {-3, 3}, {1, 1});
  scaled.SetLocalScale({1e30f, NAN, 1});
  Object& poly = engine.CreateObject("Poly");
  poly.Add<PolygonCollider2D>().points = {{-1e38f, 0}, {1e38f, 0}, {0, 1e38f}};
  Object& nan = engine.CreateObject("Nan");
  nan.SetPosition({NAN, 0, 0});
  nan.Add<CircleCollider2D>().radius = 0.5f;
  nan.Add<Rigidbody2D>();
  // Lets the bodies come into being with the bad starting values first, so that the setters below
  // act on live bodies.
  Run(0.5f);
  farBody.SetVelocity({INFINITY, 1e30f});
  farBody.SetAngularVelocity(NAN);
  farBody.AddForce({1e38f, 0});
  farBody.AddImpulse({0, -1e38f});
  farBody.mass = 1e38f;
  farBody.gravityScale = -INFINITY;
  physics->SetGravity({0, -1e38f});
  Run(0.5f);
  farBody.SetVelocity({1e30f, 0});  // a second time: no second line
  Run(0.5f);

  // A comparison with NaN is false, so this bound fails on NaN as well as on a large value.
  EXPECT_LE(std::fabs(far.position().x), L::kPosition);
  EXPECT_TRUE(std::isfinite(far.position().y));
  EXPECT_TRUE(std::isfinite(nan.position().x));
  EXPECT_LE(std::fabs(farBody.velocity().x), L::kSpeed);
  EXPECT_LE(std::fabs(physics->gravity().y), L::kGravity);
  // The ground has sane values and no Rigidbody2D, so it shows that the bad neighbours did not
  // disturb it.
  EXPECT_EQ(ground.position(), (Vec3{0, -2, 0}));
  for (const char* name : {"'Far'", "'Big'", "'Wide'", "'Scaled'", "'Poly'", "'Nan'"})
    EXPECT_GE(LogLinesWith(name), 1u) << name;
  EXPECT_EQ(LogLinesWith("'Far' is at"), 1u);
  EXPECT_EQ(LogLinesWith("'Big': a collider"), 1u);
  // Velocity, spin, force, impulse, mass and gravity scale were all bad on this body, yet they
  // share one line.
  EXPECT_EQ(LogLinesWith("'Far': Rigidbody2D"), 1u);
  EXPECT_EQ(LogLinesWith("physics2d: gravity"), 1u);
  (void)wide;
  (void)big;
  (void)poly;
}

TEST(HostileFiles, PhysicalFieldsOutOfRangeAreRefusedWithOneLine) {
  // A plain TEST has no fixture to set up Physics2D, so the class names used in the texts are
  // registered here.
  RegisterPhysics2DClasses(ClassRegistry::Global());
  struct Case {
    const char* text;
    const char* message;
  };
  // The sizes differ on purpose: 1e38 fits a float, 1e39 only a double, and 1e400 neither, so its
  // message quotes the text and gives no range. Indices count from zero, so points[2] is the third
  // point.
  const Case cases[] = {
      {R"({"objects": [{"name": "Ball", "position": [1e39, 0], "components": [{"class": "CircleCollider2D"}]}]})",
       "f.json: object \"Ball\": field \"position\": number out of range [-100000, 100000]: 1e+39"},
      {R"({"objects": [{"name": "Ball", "components": [{"class": "CircleCollider2D", "radius": 1e38}]}]})",
       "f.json: object \"Ball\": field \"CircleCollider2D.radius\": number out of range [0, 10000]: 1e+38"},
      {R"({"object": {"name": "Block", "components": [{"class": "BoxCollider2D", "size": [1e39, 1]}]}})",
       "f.json: object \"Block\": field \"BoxCollider2D.size\": number out of range [0, 10000]"},
      {R"({"object": {"name": "W", "components": [{"class": "PolygonCollider2D", "points": [[0, 0], [1, 0], [0, -2e4]]}]}})",
       "field \"PolygonCollider2D.points[2]\": number out of range [-10000, 10000]"},
      {R"({"object": {"name": "B", "components": [{"class": "Rigidbody2D", "mass": -1}]}})",
       "field \"Rigidbody2D.mass\": number out of range [0, 1e+06]: -1"},
      {R"({"object": {"name": "B", "components": [{"class": "Rigidbody2D", "gravityScale": 1e400}]}})",
       "field \"Rigidbody2D.gravityScale\": number out of range: 1e400"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseSceneFile("f.json", c.text, ClassRegistry::Global(), &error));
    // Searching for a part lets the later cases leave out the file and object prefix.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace ql::test
