#include "platform/render/geometry_batch.h"

#include <algorithm>
#include <cmath>

namespace ql {

void GeometryBatch::Begin(SDL_Renderer* target, float screenHeight) {
  target_ = target;
  height_ = screenHeight;
  vertices_.clear();
  indices_.clear();
  trianglesDrawn_ = 0;
  drawCalls_ = 0;
  blending_ = false;
}

namespace {
// A triangle costs SDL about as much as walking this many pixels more.
constexpr float kTriangleCostInPixels = 160;

SDL_Color Mix(SDL_Color a, SDL_Color b, float t) {
  auto m = [t](Uint8 x, Uint8 y) { return static_cast<Uint8>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}
}  // namespace

void GeometryBatch::AddTriangle(int a, int b, int c) {
  const SDL_FPoint pa = vertices_[static_cast<size_t>(a)].position, pb = vertices_[static_cast<size_t>(b)].position,
                   pc = vertices_[static_cast<size_t>(c)].position;
  float w = std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x});
  float h = std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y});
  float twiceArea = std::fabs((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x));
  if (w * h - twiceArea < kTriangleCostInPixels) {
    indices_.insert(indices_.end(), {a, b, c});
    return;
  }
  // Order by y: t on top, m in the middle, u at the bottom; cut the long edge t-u at m's height.
  int t = a, m = b, u = c;
  auto y = [&](int i) { return vertices_[static_cast<size_t>(i)].position.y; };
  if (y(m) < y(t)) std::swap(m, t);
  if (y(u) < y(t)) std::swap(u, t);
  if (y(u) < y(m)) std::swap(u, m);
  SDL_Vertex vt = vertices_[static_cast<size_t>(t)], vm = vertices_[static_cast<size_t>(m)],
             vu = vertices_[static_cast<size_t>(u)];
  float span = vu.position.y - vt.position.y;
  float k = span > 0 ? (vm.position.y - vt.position.y) / span : 0;
  SDL_Vertex cut;
  cut.position = {vt.position.x + (vu.position.x - vt.position.x) * k, vm.position.y};
  cut.color = Mix(vt.color, vu.color, k);
  cut.tex_coord = {0, 0};
  vertices_.push_back(cut);
  int p = static_cast<int>(vertices_.size()) - 1;
  indices_.insert(indices_.end(), {t, m, p, m, p, u});
}

void GeometryBatch::AddConvexPolygon(int first, int count) {
  if (count < 3) return;
  auto y = [&](int k) { return vertices_[static_cast<size_t>(first + k)].position.y; };  // SDL y: top is least
  int top = 0;
  for (int k = 1; k < count; ++k)
    if (y(k) < y(top)) top = k;
  int i = (top + 1) % count, j = (top + count - 1) % count;
  AddTriangle(first + top, first + i, first + j);
  for (int left = count - 3; left > 0; --left) {
    int ni = (i + 1) % count, nj = (j + count - 1) % count;
    if (y(ni) <= y(nj)) {
      AddTriangle(first + i, first + ni, first + j);
      i = ni;
    } else {
      AddTriangle(first + j, first + i, first + nj);
      j = nj;
    }
  }
}

void GeometryBatch::Flush() {
  if (target_ && !indices_.empty()) {
    SDL_SetRenderDrawBlendMode(target_, blending_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(target_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    trianglesDrawn_ += static_cast<int>(indices_.size() / 3);
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

void GeometryBatch::DrawTexture(SDL_Texture* texture, float x, float y, float w, float h, Color8 tint) {
  Flush();
  if (!target_ || !texture) return;
  SDL_Color c{tint.r, tint.g, tint.b, tint.a};
  float top = height_ - (y + h), bottom = height_ - y;
  SDL_Vertex quad[4] = {
      {{x, top}, c, {0, 0}}, {{x + w, top}, c, {1, 0}}, {{x + w, bottom}, c, {1, 1}}, {{x, bottom}, c, {0, 1}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(target_, texture, quad, 4, idx, 6);
  trianglesDrawn_ += 2;
  ++drawCalls_;
}

}  // namespace ql
