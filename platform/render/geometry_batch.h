// Collects coloured triangles in screen pixels (origin bottom-left, y up) and hands them to
// SDL_RenderGeometry in as few calls as possible. This is the only place that flips y to SDL's
// top-left origin. A picture is recorded whole and drawn by Submit, so it can be compared with
// the one before it. Buffers are kept between pictures, so a steady scene allocates nothing.
#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "platform/core/math.h"
#include "platform/render/color8.h"

namespace ql {

class GeometryBatch {
 public:
  void Begin(SDL_Renderer* target, float screenHeight);
  // Call before each shape with whether any of its vertices is translucent. Opaque shapes draw
  // without blending: SDL's software renderer blends a triangle through a temporary surface,
  // many times slower than filling it.
  void BeginShape(bool translucent) {
    if (translucent != blending_) {
      Flush();
      blending_ = translucent;
    }
  }
  // Returns the vertex's index for AddTriangle.
  int AddVertex(float x, float y, Color8 c) {
    SDL_Vertex v;
    v.position = {x, height_ - y};
    v.color = {c.r, c.g, c.b, c.a};
    v.tex_coord = {0, 0};
    vertices_.push_back(v);
    return vertexCount() - 1;
  }
  void AddTriangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
  // Triangles for the convex outline in vertices first .. first+count-1, in bands from its top
  // down. SDL's software fill walks every pixel of each triangle's bounding box, so a fan of thin
  // slanted slivers costs several times a shape's area; bands cost about twice it.
  void AddConvexPolygon(int first, int count);
  int vertexCount() const { return static_cast<int>(vertices_.size() - runVertices_); }
  // A textured rectangle (text), drawn after what was collected before it.
  void DrawTexture(SDL_Texture* texture, float x, float y, float w, float h, Color8 tint);
  // Ends the run of shapes collected so far.
  void Flush();
  // True when the picture recorded since Begin is the one recorded before it, call for call
  // (textures compared by address).
  bool SameAsLast() const;
  // Draws the recorded picture to the target.
  void Submit();

  int trianglesDrawn() const { return trianglesDrawn_; }
  int drawCalls() const { return drawCalls_; }

 private:
  // One SDL_RenderGeometry call: its vertices, and its indices counted from its first vertex.
  struct Run {
    size_t firstVertex, vertexCount, firstIndex, indexCount;
    bool blending;
    SDL_Texture* texture;
    bool operator==(const Run&) const = default;
  };
  struct Recording {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Run> runs;
  };
  const SDL_Vertex& Vertex(int i) const { return vertices_[runVertices_ + static_cast<size_t>(i)]; }
  float BoxArea(int a, int b, int c) const;
  float CostSince(size_t firstIndex) const;
  int CutEdge(int upper, int lower, float y);

  SDL_Renderer* target_ = nullptr;
  float height_ = 0;
  bool blending_ = false;
  // The picture being recorded, and the one before it.
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Run> runs_;
  Recording last_;
  size_t runVertices_ = 0, runIndices_ = 0;  // where the open run starts
  int trianglesDrawn_ = 0;
  int drawCalls_ = 0;
};

}  // namespace ql
