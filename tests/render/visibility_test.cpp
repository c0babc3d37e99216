/*
 * Tests when objects are told that they came into or left the camera's view, and that bounds and
 * answers kept between frames are dropped when they go stale. A test places objects, runs a frame
 * and reads the counters of a watcher on the same object as the renderer. Changes are noticed when
 * a frame runs, so each one needs a frame before its check. Bounds are the exception: they can be
 * asked for at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/render/render_fixture.h"

namespace ql::test {
namespace {

// Counts the calls, so a message repeated on every frame is caught as well as a missing one.
class Watcher : public BehaviourOf<Watcher> {
 public:
  int shown = 0, hidden = 0;
  void OnBecameVisible() override { ++shown; }
  void OnBecameInvisible() override { ++hidden; }
};

// The view spans x -2.5..2.5 and y -5..5. Drawing is off: visibility must not depend on it.
struct VisibilityTest : RenderFixture {
  VisibilityTest() {
    renderer->drawEveryFrame = false;
    // With no target at all, nothing here can depend on a picture being made.
    renderer->SetTarget(nullptr);
  }
  // Gives a unit box sprite or, for mesh, a cube. The renderer and the watcher sit on one object,
  // which is where the visibility calls arrive.
  Watcher& Spawn(Vec3 at, bool mesh = false) {
    Object& o = engine.CreateObject("Thing");
    o.SetPosition(at);
    if (mesh)
      AddCubeMesh(o);
    else
      o.Add<SpriteRenderer>();
    return o.Add<Watcher>();
  }
};

TEST_F(VisibilityTest, AnObjectLeavingTheViewIsToldOnce) {
  Watcher& w = Spawn({0, 0, 0});
  Frame();
  EXPECT_EQ(w.shown, 1);
  w.object().SetPosition({0, 5.4f, 0});  // its top half still shows
  Frame();
  EXPECT_EQ(w.hidden, 0);
  // The box now spans 5.1 to 6.1, wholly above the edge at 5. Of the three frames that follow,
  // only the first may report it.
  w.object().SetPosition({0, 5.6f, 0});
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(w.shown, 1);
  EXPECT_EQ(w.hidden, 1);
  w.object().SetPosition({0, 0, 0});
  Frame();
  EXPECT_EQ(w.shown, 2);
}

// Writes by field name as a loader would, bypassing the sprite's setters. The name must be one its
// class registers, as the result of the lookup is used directly; index matters for list fields
// such as points.
void SetField(SpriteRenderer& s, std::string_view name, const Value& v, size_t index = 0) {
  ClassRegistry::Global().FindOf(s)->FindField(name)->set(&s, index, v);
}

// Sets the length of a list field, which has to be done before its elements are written.
void ResizeField(SpriteRenderer& s, std::string_view name, size_t n) {
  ClassRegistry::Global().FindOf(s)->FindField(name)->resize(&s, n);
}

// Bounds are cached until something they depend on changes: the object, its parent, or the
// sprite's size or shape, set by its setters or through its class's fields.
TEST_F(VisibilityTest, CachedBoundsFollowTheObjectItsParentAndItsShape) {
  Object& holder = engine.CreateObject("Holder");
  Object& o = engine.CreateObject("Thing", &holder);
  // The box spans 3.5 to 4.5. With the holder at -3 it spans 0.5 to 1.5 and is seen.
  o.SetLocalPosition({4, 0, 0});  // outside: x beyond 2.5 with a unit box
  auto& sprite = o.Add<SpriteRenderer>();
  auto& w = o.Add<Watcher>();
  struct Step {
    const char* what;
    std::function<void()> change;
    bool visible;
  } steps[] = {
      {"outside", [] {}, false},
      {"the parent moved it in",
       [&] {
         holder.SetPosition({-3, 0, 0});
       },
       true},
      {"the parent moved it out",
       [&] {
         holder.SetPosition({0, 0, 0});
       },
       false},
      {"grown into the view",
       [&] {
         // Now 4 wide around x = 4, it starts at 2 and crosses the edge at 2.5.
         sprite.SetSize({4, 1});
       },
       true},
      {"shrunk again",
       [&] {
         sprite.SetSize({1, 1});
       },
       false},
      {"a polygon reaching in",
       [&] {
         sprite.SetShape("polygon");
         // Points are relative to the object, so the one at -2 lands on x = 2, inside the view.
         sprite.SetPoints({{-2, 0}, {0, 1}, {0, -1}});
       },
       true},
      {"its points moved",
       [&] {
         sprite.SetPoints({{0, 0}, {2, 1}, {2, -1}});
       },
       false},
      {"flipped, reaching in", [&] { sprite.SetFlipX(true); }, true},
  };
  // Each step builds on the state the last one left, so their order matters.
  for (const Step& s : steps) {
    s.change();
    Frame();
    EXPECT_EQ(sprite.isVisible(), s.visible) << s.what;
  }
  // Four steps bring it in and three take it out. The first step, which starts outside, sends
  // nothing.
  EXPECT_EQ(w.shown, 4);
  EXPECT_EQ(w.hidden, 3);
}

// Scene files and the script driver write a sprite's shape through its class's fields; each
// write must forget the kept bounds as the setters do.
TEST_F(VisibilityTest, ShapeFieldsWrittenThroughTheClassForgetKeptBounds) {
  auto& sprite = engine.CreateObject("Thing").Add<SpriteRenderer>();
  struct Step {
    const char* what;
    std::function<void()> write;
    float minX, maxX;
  } steps[] = {
      {"a unit box", [] {}, -0.5f, 0.5f},
      {"its size",
       [&] {
         SetField(sprite, "size", Value{Vec2{4, 1}});
       },
       -2, 2},
      {"a polygon's shape and points",
       [&] {
         // The size of 4 from the step before still stands, yet the bounds come from the points
         // alone: 0 to 2.
         SetField(sprite, "shape", Value{std::string("polygon")});
         ResizeField(sprite, "points", 3);
         SetField(sprite, "points", Value{Vec2{0, 0}}, 0);
         SetField(sprite, "points", Value{Vec2{2, 1}}, 1);
         SetField(sprite, "points", Value{Vec2{2, -1}}, 2);
       },
       0, 2},
      {"flipped", [&] { SetField(sprite, "flipX", Value{true}); }, -2, 0},
      {"one point moved",
       [&] {
         // The sprite is still flipped, so -3 counts as 3 while the other two points stay at -2.
         SetField(sprite, "points", Value{Vec2{-3, 0}}, 0);
       },
       -2, 3},
      {"the points cut to one", [&] { ResizeField(sprite, "points", 1); }, 3, 3},
  };
  for (const Step& s : steps) {
    s.write();
    // Reading the bounds also leaves them kept, so the next step's write has something stale to
    // forget.
    EXPECT_EQ(sprite.bounds().min.x, s.minX) << s.what;
    EXPECT_EQ(sprite.bounds().max.x, s.maxX) << s.what;
  }
}

TEST_F(VisibilityTest, AnObjectThatNeverShowedIsToldNothing) {
  Watcher& w = Spawn({10, 0, 0});
  for (int i = 0; i < 3; ++i) Frame();
  // Goes from one side to the other between frames without being in view at any frame.
  w.object().SetPosition({-10, 0, 0});
  Frame();
  EXPECT_EQ(w.shown, 0);
  EXPECT_EQ(w.hidden, 0);
}

TEST_F(VisibilityTest, SwitchingOffTheRendererLeavesTheViewHidingTheObjectSaysNothing) {
  Watcher& a = Spawn({0, 0, 0});
  Watcher& b = Spawn({1, 0, 0});
  Frame();
  a.object().Get<SpriteRenderer>()->SetEnabled(false);
  b.object().SetActive(false);
  Frame();
  // Only the renderer went, so the object is told. The other object was deactivated as a whole and
  // hears nothing, though its return counts as a new showing.
  EXPECT_EQ(a.hidden, 1);
  EXPECT_EQ(b.hidden, 0);
  b.object().SetActive(true);
  Frame();
  EXPECT_EQ(b.shown, 2);
}

TEST_F(VisibilityTest, AnObjectIsVisibleWhileAnyOfItsRenderersIs) {
  Watcher& w = Spawn({0, 0, 0});
  auto& second = w.object().Add<SpriteRenderer>();
  second.SetSize({30, 1});
  Frame();
  // The wide sprite spans 1 to 31 and still overlaps the view, while the unit box starts at 15.5.
  w.object().SetPosition({16, 0, 0});
  Frame();
  EXPECT_EQ(w.hidden, 0) << "the wide one still overlaps the view";
  w.object().SetPosition({40, 0, 0});
  Frame();
  EXPECT_EQ(w.hidden, 1);
}

TEST_F(VisibilityTest, APerspectiveCameraSeesItsFrustumOnly) {
  // With 60 degrees and a screen half as wide as it is high, the half width is about 0.29 of the
  // distance: 2.9 units at 10, so x = 30 is out, but about 60 at 210, so it is in.
  camera->orthographic = false;
  camera->object().SetPosition({0, 0, -10});
  struct Case {
    const char* what;
    Vec3 at;
    bool visible;
  } cases[] = {
      {"ahead", {0, 0, 0}, true},
      {"ahead, far to the side", {30, 0, 0}, false},
      {"far ahead, to the side", {30, 0, 200}, true},
      {"behind the camera", {0, 0, -20}, false},
      {"beyond the far plane", {0, 0, 2000}, false},
  };
  for (const Case& c : cases) {
    Watcher& w = Spawn(c.at, true);
    Frame();
    EXPECT_EQ(w.shown, c.visible ? 1 : 0) << c.what;
    EXPECT_EQ(renderer->IsVisible(w.object()), c.visible) << c.what;
    // Each case gets a new object, so its counter starts from zero.
    engine.Destroy(w.object());
    Frame();
  }
}

TEST_F(VisibilityTest, WithoutACameraNothingIsVisible) {
  Watcher& w = Spawn({0, 0, 0});
  Frame();
  // Takes away the only camera. The object itself did not change, yet it must hear that it is
  // hidden.
  camera->object().SetActive(false);
  Frame();
  EXPECT_EQ(w.hidden, 1);
}

// A renderer that did not move keeps its answer only while the camera stays: a moving camera,
// or a renderer switched off and on again, is tested again.
TEST_F(VisibilityTest, AStillObjectHearsOfTheCameraMovingOffAndBack) {
  Watcher& w = Spawn({0, 0, 0});
  Frame();
  EXPECT_EQ(w.shown, 1);
  Object& cam = camera->object();
  const Vec3 home = cam.position();
  // The view now covers y from 15 to 25. The object stays at 0, so only the camera's move can drop
  // its kept answer.
  cam.SetPosition(home + Vec3{0, 20, 0});
  Frame();
  EXPECT_EQ(w.hidden, 1);
  cam.SetPosition(home);
  Frame();
  EXPECT_EQ(w.shown, 2);
  SpriteRenderer& sprite = *w.object().Get<SpriteRenderer>();
  sprite.SetEnabled(false);
  Frame();
  EXPECT_EQ(w.hidden, 2);
  // Neither the camera nor the object has moved since the last test, so the switch alone must
  // cause a new one.
  sprite.SetEnabled(true);
  Frame();
  EXPECT_EQ(w.shown, 3);
}

}  // namespace
}  // namespace ql::test
