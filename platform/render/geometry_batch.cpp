/*
 * Collects one picture's triangles and textures as runs, then draws them with one SDL call per
 * run. Shapes add vertices and indices to an open run; Flush closes it, and DrawTexture closes it
 * first so that draw order holds. Begin keeps the previous picture in last_, which lets SameAsLast
 * tell whether anything changed. A run's indices count from its own first vertex, as Submit passes
 * SDL a pointer to that vertex.
 */
#include "platform/render/geometry_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ql {

void GeometryBatch::Begin(SDL_Renderer* target, float screenHeight) {
  target_ = target;
  height_ = screenHeight;
  // Swapping and then clearing keeps the finished picture for SameAsLast and reuses the storage of
  // the one before it.
  vertices_.swap(last_.vertices);
  indices_.swap(last_.indices);
  runs_.swap(last_.runs);
  vertices_.clear();
  indices_.clear();
  runs_.clear();
  runVertices_ = runIndices_ = 0;
  trianglesDrawn_ = 0;
  drawCalls_ = 0;
  blending_ = false;
}

namespace {
// What one more triangle costs SDL, in pixels of bounding box walked.
constexpr float kTriangleCostInPixels = 160;

SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
  auto m = [t](Uint8 x, Uint8 y) {
    return static_cast<Uint8>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
}  // namespace

float GeometryBatch::BoxArea(int a, int b, int c) const {
  const SDL_FPoint pa = Vertex(a).position, pb = Vertex(b).position, pc = Vertex(c).position;
  return (std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x})) *
         (std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y}));
}

int GeometryBatch::CutEdge(int upper, int lower, float y) {
  // Copies, as push_back below may move the vertices. An edge from (0, 0) to (10, 20) cut at y = 5
  // gives k = 0.25 and x = 2.5; a level edge keeps the upper end's x.
  SDL_Vertex u = Vertex(upper), l = Vertex(lower);
  float span = l.position.y - u.position.y;
  float k = span > 0 ? std::clamp((y - u.position.y) / span, 0.0f, 1.0f) : 0.0f;
  SDL_Vertex cut;
  cut.position = {u.position.x + (l.position.x - u.position.x) * k, y};
  cut.color = Mix(u.color, l.color, k);
  cut.tex_coord = {0, 0};
  vertices_.push_back(cut);
  return vertexCount() - 1;
}

float GeometryBatch::CostSince(size_t firstIndex) const {
  float cost = 0;
  for (size_t t = firstIndex; t + 2 < indices_.size(); t += 3)
    cost += kTriangleCostInPixels + BoxArea(indices_[t], indices_[t + 1], indices_[t + 2]);
  return cost;
}

void GeometryBatch::AddConvexPolygon(int first, int count) {
  if (count < 3) return;
  // Wraps both ways round the polygon: with 5 vertices, -1 is the last one and 5 the first.
  auto at = [&](int k) { return first + (k % count + count) % count; };
  auto y = [&](int v) { return Vertex(v).position.y; };  // SDL y: the top is least
  int top = 0;
  for (int k = 1; k < count; ++k)
    if (y(first + k) < y(first + top)) top = k;

  // First choice: from the top vertex down, each triangle takes the higher of the next vertices
  // on the left and right chains. Few triangles, and bands about twice the shape's area, unless
  // one chain has a tight cluster of vertices (a small rounded corner) facing a long edge.
  size_t mark = indices_.size();
  {
    int i = top + 1, j = top - 1;
    AddTriangle(first + top, at(i), at(j));
    for (int left = count - 3; left > 0; --left) {
      if (y(at(i + 1)) <= y(at(j - 1))) {
        AddTriangle(at(i), at(i + 1), at(j));
        ++i;
      } else {
        AddTriangle(at(j), at(i), at(j - 1));
        --j;
      }
    }
  }
  float bands = CostSince(mark);
  // The other: cut across at every vertex's height, making trapezoids that waste little box but
  // take twice the triangles. Keep whichever costs SDL less.
  size_t verticesBefore = vertices_.size();
  size_t indicesAfterBands = indices_.size();
  // lTop and rTop are the ends of the current band's upper side and may be cut points. leftUpper
  // and rightUpper stay on real corners, so each cut is measured along a whole original edge.
  int lTop = first + top, rTop = lTop;
  int leftUpper = lTop, rightUpper = rTop;
  int li = top + 1, ri = top - 1;
  for (int remaining = count - 1; remaining > 0; --remaining) {
    int ln = at(li), rn = at(ri);
    // Both chains have met at the last vertex, so one triangle closes the shape.
    if (remaining == 1) {
      AddTriangle(lTop, ln, rTop);
      break;
    }
    if (y(ln) <= y(rn)) {
      int p = CutEdge(rightUpper, rn, y(ln));
      if (lTop != rTop) AddTriangle(lTop, p, rTop);
      AddTriangle(lTop, ln, p);
      lTop = leftUpper = ln;
      rTop = p;
      ++li;
    } else {
      int p = CutEdge(leftUpper, ln, y(rn));
      if (lTop != rTop) AddTriangle(lTop, p, rTop);
      AddTriangle(p, rn, rTop);
      rTop = rightUpper = rn;
      lTop = p;
      --ri;
    }
  }
  float trapezoids = CostSince(indicesAfterBands);
  // An octagon takes 6 triangles in bands and 12 in trapezoids, so the trapezoids must save more
  // than 6 x 160 = 960 pixels of box to win.
  if (trapezoids < bands) {
    // The indices name vertices, so they stay right when they slide down over the removed ones.
    indices_.erase(indices_.begin() + static_cast<long>(mark), indices_.begin() + static_cast<long>(indicesAfterBands));
  } else {
    indices_.resize(indicesAfterBands);
    vertices_.resize(verticesBefore);
  }
}

void GeometryBatch::Flush() {
  size_t count = indices_.size() - runIndices_;
  if (target_ && count > 0) {
    runs_.push_back({runVertices_, vertices_.size() - runVertices_, runIndices_, count, blending_, nullptr});
    trianglesDrawn_ += static_cast<int>(count / 3);
    ++drawCalls_;
  } else {
    // Vertices without triangles, or without a target, are dropped, so the next run begins where
    // this one did.
    vertices_.resize(runVertices_);
    indices_.resize(runIndices_);
  }
  runVertices_ = vertices_.size();
  runIndices_ = indices_.size();
}

void GeometryBatch::DrawTexture(SDL_Texture* texture, float x, float y, float w, float h, Color8 tint) {
  Flush();
  if (!target_ || !texture) return;
  SDL_Color c{tint.r, tint.g, tint.b, tint.a};
  // y runs up here and down in SDL: at height 100, y = 10 and h = 20 give top 70 and bottom 90.
  float top = height_ - (y + h), bottom = height_ - y;
  vertices_.insert(
      vertices_.end(),
      {{{x, top}, c, {0, 0}}, {{x + w, top}, c, {1, 0}}, {{x + w, bottom}, c, {1, 1}}, {{x, bottom}, c, {0, 1}}});
  runs_.push_back({runVertices_, 4, 0, 0, false, texture});
  runVertices_ = vertices_.size();
  trianglesDrawn_ += 2;
  ++drawCalls_;
}

bool GeometryBatch::SameAsLast() const {
  return runs_ == last_.runs && indices_ == last_.indices && vertices_.size() == last_.vertices.size() &&
         std::memcmp(vertices_.data(), last_.vertices.data(), vertices_.size() * sizeof(SDL_Vertex)) == 0;
}

void GeometryBatch::Submit() {
  Flush();
  if (!target_) return;
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  for (const Run& r : runs_) {
    const SDL_Vertex* v = vertices_.data() + r.firstVertex;
    if (r.texture) {
      SDL_RenderGeometry(target_, r.texture, v, 4, kQuad, 6);
      continue;
    }
    // SDL blends a textured run by the texture's own mode, so this is set just for plain shapes.
    SDL_SetRenderDrawBlendMode(target_, r.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(target_, nullptr, v, static_cast<int>(r.vertexCount), indices_.data() + r.firstIndex,
                       static_cast<int>(r.indexCount));
  }
}

}  // namespace ql
