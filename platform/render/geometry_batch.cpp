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

double gBboxPixels = 0, gArea = 0;
void GeometryBatch::Flush() {
  for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
    auto& a = vertices_[indices_[t]].position; auto& b = vertices_[indices_[t+1]].position; auto& c = vertices_[indices_[t+2]].position;
    float x0 = std::min({a.x,b.x,c.x}), x1 = std::max({a.x,b.x,c.x}), y0 = std::min({a.y,b.y,c.y}), y1 = std::max({a.y,b.y,c.y});
    x0 = std::max(x0, 0.f); y0 = std::max(y0, 0.f); x1 = std::min(x1, 540.f); y1 = std::min(y1, 1170.f);
    if (x1 > x0 && y1 > y0) gBboxPixels += (x1-x0)*(y1-y0);
    gArea += std::fabs((b.x-a.x)*(c.y-a.y)-(b.y-a.y)*(c.x-a.x))*0.5;
  }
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
