// Values out of any sane range, set at run time, are clamped before Bullet sees them.
#include "tests/physics3d/physics3d_test_support.h"

#include <cmath>

#include "platform/core/physical_limits.h"

namespace ql::test {
namespace {

class HostileValues3D : public World3DTest {
 protected:
  size_t LogLinesWith(const std::string& text) {
    size_t n = 0;
    // Each line adds 0 or 1, so a text found twice in one line still counts once.
    for (std::string_view l : engine.log().lines()) n += l.find(text) != std::string::npos;
    return n;
  }
};

// Bad values arrive both before the bodies are built and while they live. The rays are cast only
// to show that they return; their results are not checked.
TEST_F(HostileValues3D, HugeOrNonFiniteValuesAreClampedAndLoggedOnce) {
  using L = PhysicalLimits;
  Box("Floor", {0, -1, 0}, {10, 1, 10});
  Object& far = Sphere("Far", {INFINITY, 0, NAN}, 0.5f);
  auto& body = far.Add<Rigidbody3D>();
  Object& big = Sphere("Big", {0, 3, 0}, 1e38f);
  big.Add<Rigidbody3D>().mass = NAN;
  Object& wide = Box("Wide", {0, 5, 0}, {INFINITY, 1, 1});
  wide.SetLocalScale({1e30f, 1, NAN});
  physics->SetGravity({0, -INFINITY, 0});
  Run(0.2f);
  body.SetVelocity({1e30f, 0, 0});
  body.AddForce({0, NAN, 0});
  body.AddImpulse({0, 0, -1e38f});
  Run(0.5f);
  RayHit hit;
  physics->Raycast({INFINITY, 0, 0}, {-1, 0, 0}, INFINITY, &hit);
  physics->Raycast({0, 0, 0}, {NAN, 0, 0}, 10, &hit);

  EXPECT_LE(std::fabs(far.position().x), L::kPosition);
  EXPECT_TRUE(std::isfinite(far.position().z));
  EXPECT_LE(std::fabs(body.velocity().x), L::kSpeed * 2);
  EXPECT_LE(std::fabs(physics->gravity().y), L::kGravity);
  // One line per subject, however many values were bad: 'Wide' has a bad size and a bad scale, and
  // the body of 'Far' gets a bad velocity, force and impulse. The position of 'Far' is logged
  // apart from its body.
  for (const char* name : {"'Far' has", "'Big' has", "'Wide' has", "'Far': Rigidbody3D"})
    EXPECT_EQ(LogLinesWith(name), 1u) << name;
  EXPECT_EQ(LogLinesWith("physics3d: gravity"), 1u);
}

}  // namespace
}  // namespace ql::test
