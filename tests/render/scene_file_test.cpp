/*
 * A scene written as JSON is parsed, built into the engine and run, and the result is checked
 * through component fields, pixels and a click. The class names in the text are looked up in the
 * registry that the fixture's constructor filled, so parsing depends on that registration. The
 * click at the end goes through the input and UI systems added before the scene is built.
 */
#include <gtest/gtest.h>

#include "platform/data/scene_file.h"
#include "tests/render/render_fixture.h"

namespace ql::test {
namespace {

// Every component of both rooms, by class name, the way scene files carry them.
const char* kScene = R"({
  "objects": [
    {"name": "Ball", "position": [1, 2], "components": [
      {"class": "SpriteRenderer", "shape": "circle", "size": [1, 1], "color": [1, 0, 0, 1], "sortingOrder": 2},
      {"class": "Animator", "keyTimes": [0, 1], "scales": [[1, 1, 1], [2, 2, 2]], "loop": true,
       "eventTimes": [0.5], "eventNames": ["Play"], "fireEvents": false},
      {"class": "ParticleSystem", "count": 5, "shapeScale": [1, 1, 0], "startColor": "#FFFF00"}]},
    {"name": "Box", "position": [-1, -2], "components": [{"class": "MeshRenderer", "mesh": "cube", "color": [0, 1, 0, 1]}]},
    {"name": "Canvas", "components": [{"class": "Canvas", "sortingOrder": 1}], "children": [
      {"name": "Panel", "components": [
        {"class": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 200]},
        {"class": "Image", "color": [0, 0, 1, 1], "cornerRadius": 20},
        {"class": "CanvasGroup", "alpha": 0.5}],
       "children": [
        {"name": "Close", "components": [
          {"class": "UiRect", "sizeDelta": [200, 100]},
          {"class": "Button", "target": "Canvas/Panel", "action": "hide"}]},
        {"name": "Score", "components": [{"class": "RichLabel", "text": "<b>1</b>", "fontSize": 60, "alignment": "left"}]},
        {"name": "Volume", "components": [
          {"class": "UiRect", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5], "sizeDelta": [300, 60]},
          {"class": "Slider", "minValue": 0, "maxValue": 10, "value": 3, "onChange": "Nothing.Here"}]}]}]}
  ]
})";

TEST_F(RenderFixture, ScenesCarryTheComponentsByClassName) {
  std::string error;
  auto file = ParseSceneFile("scene.json", kScene, ClassRegistry::Global(), &error);
  ASSERT_TRUE(file) << error;
  Input& input = engine.AddSystem(std::make_unique<Input>());
  engine.AddSystem(std::make_unique<UiSystem>(screen));
  BuildScene(engine, *file);
  Frame();

  Object* ball = engine.FindByName("Ball");
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->Get<SpriteRenderer>()->sortingOrder, 2);
  EXPECT_FALSE(ball->Get<Animator>()->fireEvents);
  // The text gives this colour as six hex digits without alpha, and it must come out opaque.
  EXPECT_EQ(ball->Get<ParticleSystem>()->startColor, (Color{1, 1, 0, 1}));
  EXPECT_TRUE(IsRed(AtWorld({1, 2, 0})));
  // The cube's centre is at z = 0, so z = -0.5 is its face towards the camera.
  EXPECT_GT(AtWorld({-1, -2, -0.5f}).g, 100) << "the green cube";

  Object* panel = engine.FindByName("Panel");
  ASSERT_TRUE(panel);
  // The panel is 200 reference pixels high, about 37 on a screen scaled by 200/1080, so (5, 5)
  // lies inside it. Half blue over the background's 40 gives about 147, between the two bounds
  // below.
  Color8 overlay = At({5, 5});
  EXPECT_GT(overlay.b, 100) << "the half-transparent panel over the background";
  EXPECT_LT(overlay.b, 255);
  EXPECT_EQ(*TextOf(*engine.FindByName("Score")), "<b>1</b>");

  // The close button sits centred in the panel along the bottom of the screen.
  auto at = engine.System<UiSystem>()->FindControlCenter(engine, "hide:Panel");
  ASSERT_TRUE(at);
  // Press and release are queued with a frame between them, so the button sees them in separate
  // frames. The hide action then switches off the panel, which is the button's own parent.
  input.QueueDown(*at);
  Frame();
  input.QueueUp(*at);
  Frame();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace ql::test
