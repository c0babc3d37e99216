// A mesh's vertex colours as code sets them and as the picture reads them: one colour kept for a
// mesh painted whole, a per-vertex array once a face or a vertex is painted alone.
#include <functional>

#include "platform/render/mesh_data.h"
#include "render_fixture.h"

namespace ql::test {
namespace {

// kGlass is the only one of the four with alpha below 1, so only the cases that paint with it
// expect translucent() to be true.
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGlass{0, 0, 1, 0.5f};

// Each case starts from its own red cube, applies one paint sequence, then checks the colours
// twice. The read through vertexColors() comes first, so what the picture sees is compared before
// colors() hands out a writable span.
TEST_F(RenderFixture, ThePictureReadsTheColoursCodeGaveEveryVertex) {
  struct Expect {
    const char* what;
    std::function<void(MeshRenderer&)> paint;  // on a red cube
    const MeshData* mesh;                      // the mesh it shows after
    std::function<Color(size_t vertex)> colour;
  };
  const MeshData* cube = &CubeMesh();
  const MeshData* sphere = &SphereMesh();
  // The cube keeps four consecutive vertices for a face, so vertices 8 to 11 all give face 2.
  auto face = [](size_t v) { return static_cast<int>(v / 4); };
  const Expect cases[] = {
      {"unpainted", [](MeshRenderer&) {}, cube, [](size_t) { return kRed; }},
      {"colour set before the first read", [](MeshRenderer& m) { m.color = kBlue; }, cube,
       [](size_t) { return kBlue; }},
      {"colour set after the first read stays unseen",
       [](MeshRenderer& m) {
         // The result is dropped because the read itself is the point: it settles the colour, so
         // the blue assigned next must not appear. Without this call the case would equal the one
         // above and expect blue.
         m.vertexColors();
         m.color = kBlue;
       },
       cube, [](size_t) { return kRed; }},
      {"one face", [](MeshRenderer& m) { m.PaintFace(2, kGreen); }, cube,
       [&](size_t v) { return face(v) == 2 ? kGreen : kRed; }},
      {"whole after a face",
       [](MeshRenderer& m) {
         m.PaintFace(2, kGreen);
         m.Paint(kBlue);
       },
       cube, [](size_t) { return kBlue; }},
      {"a face after whole",
       [](MeshRenderer& m) {
         m.Paint(kBlue);
         // Only vertices 0 to 3 turn green; the rest must keep the blue of the whole paint, not
         // fall back to the original red.
         m.PaintFace(0, kGreen);
       },
       cube, [&](size_t v) { return face(v) == 0 ? kGreen : kBlue; }},
      {"one vertex through colors()", [](MeshRenderer& m) { m.colors()[5] = ToColor8(kGreen); }, cube,
       [](size_t v) { return v == 5 ? kGreen : kRed; }},
      {"a translucent face", [](MeshRenderer& m) { m.PaintFace(3, kGlass); }, cube,
       [&](size_t v) { return face(v) == 3 ? kGlass : kRed; }},
      {"another mesh starts again from the colour",
       [](MeshRenderer& m) {
         // The green face belongs to the cube's vertices and must not carry over: after the change
         // of mesh every sphere vertex reads the red still held in color.
         m.PaintFace(1, kGreen);
         m.mesh = "sphere";
       },
       sphere, [](size_t) { return kRed; }},
      {"a sphere painted whole",
       [](MeshRenderer& m) {
         m.mesh = "sphere";
         m.Paint(kGlass);
       },
       sphere, [](size_t) { return kGlass; }},
      {"a sphere vertex through colors()",
       [](MeshRenderer& m) {
         m.mesh = "sphere";
         // The mesh is changed before this call, so the span covers the sphere's vertices and
         // index 100 refers to one of them.
         m.colors()[100] = ToColor8(kBlue);
       },
       sphere, [](size_t v) { return v == 100 ? kBlue : kRed; }},
  };
  for (const Expect& c : cases) {
    SCOPED_TRACE(c.what);
    Object& o = engine.CreateObject(c.what);
    MeshRenderer& m = AddCubeMesh(o, kRed);
    c.paint(m);
    const size_t n = c.mesh->positions.size();
    bool translucent = false;
    const MeshRenderer::VertexColors read = m.vertexColors();
    for (size_t v = 0; v < n; ++v) {
      const Color8 want = ToColor8(c.colour(v));
      // One vertex below full alpha is enough to make the whole mesh count as translucent.
      translucent = translucent || want.a < 255;
      ASSERT_EQ(read[v], want) << "vertex " << v;
    }
    EXPECT_EQ(read.translucent(), translucent);
    const std::span<Color8> each = m.colors();
    ASSERT_EQ(each.size(), n);
    for (size_t v = 0; v < n; ++v) ASSERT_EQ(each[v], ToColor8(c.colour(v))) << "vertex " << v << " by colors()";
  }
}

TEST_F(RenderFixture, ACopiedMeshKeepsItsOwnVertexColours) {
  Object& a = engine.CreateObject("A");
  MeshRenderer& ma = AddCubeMesh(a, kRed);
  ma.PaintFace(0, kGreen);
  // The copy is taken between the two paints, so it must hold the green of the first and miss the
  // blue of the second. Vertex 4, the first of face 1, shows that the unpainted red came along
  // too.
  Object& b = engine.Instantiate(a);
  ma.PaintFace(0, kBlue);
  MeshRenderer& mb = *b.Get<MeshRenderer>();
  EXPECT_EQ(mb.vertexColors()[0], ToColor8(kGreen));
  EXPECT_EQ(mb.colors()[0], ToColor8(kGreen));
  EXPECT_EQ(mb.colors()[4], ToColor8(kRed));
  EXPECT_EQ(ma.vertexColors()[0], ToColor8(kBlue));
}

}  // namespace
}  // namespace ql::test
