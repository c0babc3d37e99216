/*
 * Draws real frames into the off-screen target and reads pixels back, to show that sprites, UI and
 * meshes appear where and how they should. A test builds its objects, runs a frame and then
 * probes; a change to an object reaches the picture only with the next frame or an explicit
 * render. Probes are chosen a few pixels inside or outside an edge, so that smoothing along the
 * edge does not decide the result. Pixel rows count from the bottom. The UI tests add a canvas
 * whose reference units are scaled by 200/1080.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <unistd.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/render/render_fixture.h"

namespace ql::test {
namespace {

// Reports the target's own error, which explains the failures elsewhere when no off-screen picture
// can be made.
TEST_F(RenderFixture, TargetIsUsable) { ASSERT_TRUE(target.ok()) << target.error(); }

TEST_F(RenderFixture, ACircleShowsWhereTheCameraPutsIt) {
  struct Case {
    Vec3 camera, circle;
    Vec2 centrePixel;
  } cases[] = {
      {{0, 0, -10}, {0, 0, 0}, {100, 200}},
      {{0, 0, -10}, {1, 2, 0}, {140, 280}},  // 40 pixels a unit, y up
      {{1, 2, -10}, {1, 2, 0}, {100, 200}},  // the camera's x, y is the view centre
      {{0, 0, -10}, {-1, -3, 5}, {60, 80}},  // depth does not matter to an orthographic camera
  };
  // One circle and one camera serve all the cases, each case placing both before its frame.
  auto& circle = AddSprite("circle", {}, {1, 0, 0, 1});
  for (const Case& c : cases) {
    camera->object().SetPosition(c.camera);
    circle.object().SetPosition(c.circle);
    Frame();
    EXPECT_TRUE(IsRed(At(c.centrePixel))) << c.centrePixel.x << "," << c.centrePixel.y;
    EXPECT_EQ(At({c.centrePixel.x + 25, c.centrePixel.y}), background) << "just outside the 20-pixel radius";
    EXPECT_EQ(At({c.centrePixel.x, c.centrePixel.y - 25}), background);
  }
}

TEST_F(RenderFixture, ShapesCoverWhatTheirNamesSay) {
  struct Probe {
    // In the shape's own units before the object's scale, with the origin at the sprite's centre.
    Vec2 local;
    bool covered;
  };
  struct Case {
    const char* shape;
    Vec2 size;
    std::vector<Probe> probes;
    // Runs after the shape and size are set; null leaves the sprite's other settings at their
    // defaults.
    std::function<void(SpriteRenderer&)> setup;
  } cases[] = {
      {"box", {1, 1}, {{{0.45f, 0.45f}, true}, {{0.55f, 0}, false}}, nullptr},
      {"circle", {1, 1}, {{{0.4f, 0}, true}, {{0.4f, 0.4f}, false}}, nullptr},
      {"circle", {2, 1}, {{{0.9f, 0}, true}, {{0, 0.6f}, false}}, nullptr},
      {"capsule", {2, 1}, {{{0.9f, 0}, true}, {{0.5f, 0.45f}, true}, {{0.95f, 0.45f}, false}}, nullptr},
      {"roundedbox",
       {1, 1},
       {{{0.45f, 0}, true}, {{0.47f, 0.47f}, false}},
       [](SpriteRenderer& s) { s.cornerRadius = 0.3f; }},
      {"ring", {1, 1}, {{{0, 0}, false}, {{0.4f, 0}, true}, {{0, -0.4f}, true}}, nullptr},
      {"ring", {1, 1}, {{{0, 0.4f}, true}, {{0, -0.4f}, false}}, [](SpriteRenderer& s) { s.endAngle = 180; }},
      // An L: the notch at the top right stays empty.
      {"polygon",
       {1, 1},
       {{{-0.3f, 0.3f}, true}, {{0.3f, -0.3f}, true}, {{0.3f, 0.3f}, false}},
       [](SpriteRenderer& s) {
         // Counter-clockwise from the bottom left. The inner corner at (0, 0) is what makes the
         // outline concave.
         s.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}, {-0.5f, 0.5f}});
       }},
      {"polygon",
       {1, 1},
       {{{0.3f, 0.3f}, true}, {{-0.3f, 0.3f}, false}},
       [](SpriteRenderer& s) {
         s.SetPoints({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}, {-0.5f, 0.5f}});
         // Mirrors the same L, so the notch moves from the top right to the top left.
         s.SetFlipX(true);
       }},
  };
  for (const Case& c : cases) {
    auto& s = AddSprite(c.shape, {0, 0, 0}, {1, 0, 0, 1}, c.size);
    // Doubling the scale gives 80 pixels a local unit, so a probe 0.05 from an edge stands 4
    // pixels clear of it. The probes are multiplied by 2 below to match.
    s.object().SetLocalScale({2, 2, 1});
    // Calling an empty std::function throws, so the null rows must be skipped.
    if (c.setup) c.setup(s);
    Frame();
    for (const Probe& p : c.probes)
      EXPECT_EQ(IsRed(AtWorld({p.local.x * 2, p.local.y * 2, 0})), p.covered)
          << c.shape << " at " << p.local.x << "," << p.local.y;
    // Every case draws at the origin, where a sprite left over from the last one would cover
    // probes that should be empty.
    engine.Destroy(s.object());
    Frame();
  }
}

TEST_F(RenderFixture, SortingOrderThenCreationOrderDecidesWhatIsOnTop) {
  auto& first = AddSprite("box", {0, 0, 0}, {1, 0, 0, 1});
  auto& second = AddSprite("box", {0, 0, 0}, {0, 0, 1, 1});
  Frame();
  EXPECT_EQ(At({100, 200}).b, 255) << "the later one is on top";
  first.sortingOrder = 1;
  Frame();
  EXPECT_TRUE(IsRed(At({100, 200})));
  // With the order put back to 0 below, the second sprite would be on top again. Red can then show
  // only because its material is transparent.
  second.materialColor = {1, 1, 1, 0};
  first.sortingOrder = 0;
  Frame();
  EXPECT_TRUE(IsRed(At({100, 200}))) << "a fully transparent material hides the sprite";
}

TEST_F(RenderFixture, RotationAndScaleComeFromTheTransform) {
  // The bar reaches 1 unit to each side but only 0.1 up and down, so a quarter turn swaps which of
  // the two probes it covers.
  auto& bar = AddSprite("box", {0, 0, 0}, {1, 0, 0, 1}, {2, 0.2f});
  Frame();
  EXPECT_TRUE(IsRed(AtWorld({0.9f, 0, 0})));
  EXPECT_FALSE(IsRed(AtWorld({0, 0.9f, 0})));
  bar.object().SetEulerAngles({0, 0, 90});
  Frame();
  EXPECT_FALSE(IsRed(AtWorld({0.9f, 0, 0})));
  EXPECT_TRUE(IsRed(AtWorld({0, 0.9f, 0})));
  Object& parent = engine.CreateObject("Parent");
  parent.SetLocalScale({2, 2, 2});
  // Passing false lets the parent's scale act on the bar instead of keeping its size in the world.
  // Its half length becomes 2, and the probe at 1.8 lies beyond the old reach of 1.
  bar.object().SetParent(&parent, false);
  bar.object().SetLocalRotation(Quat::Identity());
  Frame();
  EXPECT_TRUE(IsRed(AtWorld({1.8f, 0, 0}))) << "the lossy scale doubles it";
}

// Adds a canvas to the fixture's scene. Labels go straight under it unless a test names another
// parent, such as a group whose alpha should reach them.
struct UiPicture : RenderFixture {
  Object* canvas = nullptr;
  UiPicture() {
    canvas = &engine.CreateObject("Canvas");
    canvas->Add<Canvas>();
  }
  Label& AddLabel(const std::string& text, Object* parent) {
    Object& o = engine.CreateObject("Label", parent ? parent : canvas);
    auto& r = o.Add<UiRect>();
    r.sizeDelta = {900, 300};
    auto& l = o.Add<Label>();
    l.text = text;
    l.fontSize = 120;
    return l;
  }
  // The label's rect on screen: 900 x 300 reference pixels at a scale of 200/1080.
  Rect LabelArea() const { return {100 - 83, 200 - 28, 166, 56}; }
};

TEST_F(UiPicture, ALabelDrawsInItsArea) {
  AddLabel("Hello", nullptr);
  Frame();
  // Only a rough lower limit, since the number of pixels covered depends on the font.
  EXPECT_GT(CountNotBackground(LabelArea()), 50);
  EXPECT_EQ(CountNotBackground({0, 0, kWidth, 100}), 0) << "nothing drawn outside the label";
}

TEST_F(UiPicture, ALabelUnderAGroupAtAlphaZeroIsNotDrawn) {
  Object& group = engine.CreateObject("Group", canvas);
  auto& g = group.Add<CanvasGroup>();
  g.alpha = 0;
  AddLabel("Hidden", &group);
  Frame();
  EXPECT_EQ(CountNotBackground({0, 0, kWidth, kHeight}), 0);
  // Raising the alpha shows that the label was there all along and only the group hid it.
  g.alpha = 1;
  Frame();
  EXPECT_GT(CountNotBackground(LabelArea()), 50);
}

TEST_F(UiPicture, ImagesAndSlidersDrawOverTheWorld) {
  // At 10 units square this box more than fills the view, so red shows wherever the UI does not
  // cover it.
  AddSprite("box", {0, 0, 0}, {1, 0, 0, 1}, {10, 10});
  Object& panel = engine.CreateObject("Panel", canvas);
  panel.Add<UiRect>().sizeDelta = {540, 540};  // 100 pixels square at the centre
  panel.Add<Image>().color = {0, 1, 0, 1};
  Object& slider = engine.CreateObject("Slider", canvas);
  auto& sr = slider.Add<UiRect>();
  // 700 reference units are about 130 pixels, which puts the slider near y = 70, well below the
  // panel's lower edge at 150.
  sr.anchoredPosition = {0, -700};
  sr.sizeDelta = {800, 100};
  auto& s = slider.Add<Slider>();
  s.value = 0.5f;
  s.handleColor = {0, 0, 1, 1};
  Frame();
  EXPECT_EQ(At({100, 200}), (Color8{0, 255, 0, 255}));
  // The panel covers x from 50 to 150, so this pixel still belongs to the world behind it.
  EXPECT_TRUE(IsRed(At({30, 200})));
  EXPECT_EQ(At({100, 200 - 130}), (Color8{0, 0, 255, 255})) << "the handle at half way";
}

TEST_F(UiPicture, AHeldButtonDrawsItsContentPushedInWithIt) {
  // A 100-pixel button at the centre with a 30-pixel icon in its top-right corner, 10 in.
  Object& button = engine.CreateObject("Button", canvas);
  button.Add<UiRect>().sizeDelta = {540, 540};
  button.Add<Image>().color = {0, 1, 0, 1};
  Button& b = button.Add<Button>();
  Object& icon = engine.CreateObject("Icon", &button);
  auto& ir = icon.Add<UiRect>();
  ir.anchorMin = ir.anchorMax = {1, 1};
  // Measured from the button's top-right corner, 270 units from its centre. The icon's centre is
  // thus 135 units out and its outer edge 135 + 81 = 216, which is 40 pixels.
  ir.anchoredPosition = {-135, -135};
  ir.sizeDelta = {162, 162};
  icon.Add<Image>().color = {1, 0, 0, 1};
  const Vec2 iconEdge{139, 239};  // just inside the icon's outer corner, at (140, 240)
  Frame();
  // Without this the check after pressing could pass merely because the icon was never there.
  ASSERT_TRUE(IsRed(At(iconEdge)));
  b.SetHeld(true);
  Frame();
  // 5 % smaller about the button's centre: the icon's corner moves 2 pixels in, onto the
  // darkened button, and the button's own edge moves in as well.
  EXPECT_FALSE(IsRed(At(iconEdge)));
  EXPECT_LT(At(iconEdge).g, 255);
  // Well inside the shrunken icon, so it has moved with the button and not vanished.
  EXPECT_TRUE(IsRed(At({130, 230})));
  // The button's left edge moves from 50 to about 52.5, which uncovers this pixel.
  EXPECT_EQ(At({51, 200}), background);
  b.SetHeld(false);
  Frame();
  EXPECT_TRUE(IsRed(At(iconEdge)));
}

TEST_F(UiPicture, AnUnchangedLabelIsRasterizedOnce) {
  auto& label = AddLabel("Score 10", nullptr);
  Frame();
  // The renderer's counter runs on over its lifetime, so what follows compares against a reading
  // taken earlier.
  uint64_t once = renderer->textRasterizations();
  EXPECT_EQ(once, 1u);
  for (int i = 0; i < 5; ++i) {
    // Setting the text it already has must not count as a change.
    label.SetText("Score 10");
    label.color = {1, 1, 1, 0.5f + 0.1f * static_cast<float>(i)};  // tint only
    Frame();
  }
  EXPECT_EQ(renderer->textRasterizations(), once);
  struct Change {
    const char* what;
    std::function<void()> apply;
  } changes[] = {
      {"text", [&] { label.SetText("Score 11"); }},
      {"size", [&] { label.fontSize = 60; }},
      {"bold", [&] { label.bold = true; }},
      {"screen width", [&] { screen.Resize(300, 600); }},
  };
  // The changes add up on the one label. Two frames follow each: the first must rasterize again,
  // the second must reuse the result.
  for (const Change& c : changes) {
    uint64_t before = renderer->textRasterizations();
    c.apply();
    Frame();
    Frame();
    EXPECT_EQ(renderer->textRasterizations(), before + 1) << c.what;
  }
}

TEST_F(UiPicture, AMissingFontIsSaidOnceAndDrawsNoText) {
  // Set before the first frame, so that no text has been drawn with a working font.
  renderer->SetFontFiles("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
  AddLabel("Hello", nullptr);
  Frame();
  Frame();
  int said = 0;
  for (const auto& line : engine.log().lines())
    if (line.find("/nonexistent/Regular.ttf") != std::string::npos) ++said;
  // Two frames were drawn, so a message repeated on each would be counted twice.
  EXPECT_EQ(said, 1);
  EXPECT_EQ(CountNotBackground({0, 0, kWidth, kHeight}), 0);
}

TEST_F(RenderFixture, ACubeShowsThreeFacesInThreeShades) {
  camera->orthographic = false;
  camera->fieldOfView = 60;
  camera->object().SetPosition({0, 0, -4});
  Object& cube = engine.CreateObject("Cube");
  cube.SetEulerAngles({-30, 40, 0});  // tipped towards the camera, turned: top, front and a side show
  AddCubeMesh(cube, Color::White());
  Frame();

  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  std::vector<Color8> seen;
  // In perspective, whether a face shows depends on the line from the eye to that face, not on the
  // camera's forward direction alone.
  Vec3 eye = camera->object().position();
  for (Vec3 n : normals) {
    Vec3 centre = cube.TransformPoint(n * 0.5f);
    Vec3 worldNormal = cube.rotation().Rotate(n);
    if (Dot(worldNormal, centre - eye) >= 0) continue;  // faces away
    Color8 c = AtWorld(centre);
    EXPECT_NE(c, background);
    EXPECT_TRUE(c.r == c.g && c.g == c.b) << "a white cube shades grey";
    // Kept in the order of the normals above. The count of 3 is asserted before the entries are
    // compared by index.
    seen.push_back(c);
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
  EXPECT_NE(seen[0], seen[2]);
}

TEST_F(RenderFixture, RepaintingOneCubeLeavesTheOthers) {
  Object& a = engine.CreateObject("A");
  a.SetPosition({-1.5f, 0, 0});
  auto& ma = AddCubeMesh(a, {1, 0, 0, 1});
  // Copied while still red. Painting the original afterwards must leave the copy's colours alone.
  Object& b = engine.Instantiate(a, {1.5f, 0, 0});
  ma.Paint({0, 0, 1, 1});
  Frame();
  // These are points on the front faces. Shading may darken a colour, so the checks ask only which
  // channels are zero.
  Color8 left = AtWorld({-1.5f, 0, -0.5f}), right = AtWorld({1.5f, 0, -0.5f});
  EXPECT_GT(left.b, 0);
  EXPECT_EQ(left.r, 0);
  EXPECT_GT(right.r, 0);
  EXPECT_EQ(right.b, 0);
  EXPECT_EQ(b.Get<MeshRenderer>()->colors()[0], (Color8{255, 0, 0, 255}));
}

TEST_F(RenderFixture, AMeshOfAHigherSortingOrderDrawsOverNearerOnes) {
  Object& near = engine.CreateObject("Near");
  auto& red = AddCubeMesh(near, {1, 0, 0, 1});
  Object& far = engine.CreateObject("Far");
  far.SetPosition({0.3f, 0, 3});
  auto& blue = AddCubeMesh(far, {0, 0, 1, 1});
  Frame();
  // The near cube spans x from -0.5 to 0.5 and the far one from -0.2 to 0.8, so 0.1 lies on both.
  Vec3 overlap{0.1f, 0, -0.5f};
  EXPECT_GT(AtWorld(overlap).r, 0) << "by depth the nearer cube is on top";
  blue.sortingOrder = 1;
  Frame();
  EXPECT_EQ(AtWorld(overlap).r, 0);
  EXPECT_GT(AtWorld(overlap).b, 0);
  // With the higher order again, red returns on top, so order is compared before depth in either
  // direction.
  red.sortingOrder = 2;
  Frame();
  EXPECT_GT(AtWorld(overlap).r, 0);
}

TEST_F(RenderFixture, ScreenshotsAreReadableBackAsPng) {
  AddSprite("circle", {0, 0, 0}, {1, 0, 0, 1});
  renderer->drawEveryFrame = false;
  Frame();
  EXPECT_EQ(At({100, 200}), (Color8{0, 0, 0, 0})) << "no picture while drawing is off";
  renderer->RenderNow(engine);
  EXPECT_TRUE(IsRed(At({100, 200})));

  // The process id keeps test runs going on at the same time from writing to one file.
  auto path = std::filesystem::temp_directory_path() / ("ql_render_test_" + std::to_string(::getpid()) + ".png");
  std::string error;
  ASSERT_TRUE(target.SavePng(path.string(), &error)) << error;
  int w = 0, h = 0, channels = 0;
  // The last argument asks for four channels whatever the file holds, which the 4-byte step below
  // relies on.
  unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, kWidth);
  EXPECT_EQ(h, kHeight);
  // Rows in the file run from the top; the target counts from the bottom.
  for (Vec2 p : {Vec2{100, 200}, Vec2{5, 5}, Vec2{195, 390}}) {
    // Row p.y from the bottom is row 399 - p.y from the top, so y = 200 is read from file row 199.
    const unsigned char* q = pixels + ((kHeight - 1 - static_cast<int>(p.y)) * kWidth + static_cast<int>(p.x)) * 4;
    EXPECT_EQ((Color8{q[0], q[1], q[2], q[3]}), At(p));
  }
  stbi_image_free(pixels);
  std::filesystem::remove(path);

  // A directory that does not exist must give false and a message.
  EXPECT_FALSE(target.SavePng("/nonexistent-dir/x.png", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace ql::test
