// The render system, step 7 of the frame: first visibility against the main camera (every frame,
// on every host, whether or not a picture is made), then the picture: the camera's background,
// the world, then the canvases. Drawing goes to an SDL_Renderer given by the host: the desktop
// window's, or a HeadlessTarget's. The host presents the picture; the renderer never does.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/system.h"
#include "platform/render/canvas_painter.h"
#include "platform/render/geometry_batch.h"
#include "platform/render/text_painter.h"
#include "platform/render/visibility.h"
#include "platform/render/world_painter.h"
#include "platform/ui/screen.h"

namespace ql {

class RenderComponent;

struct PictureStats {
  int triangles = 0, drawCalls = 0;
  int sprites = 0, meshes = 0, particleSystems = 0, labels = 0;
};

class Renderer : public EngineSystem {
 public:
  explicit Renderer(Screen& screen) : screen_(&screen) {}
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Screen& screen() const { return *screen_; }
  // Where pictures go; null draws nothing. The target must outlive this renderer, or be replaced
  // (SetTarget(nullptr) will do) before the host destroys it: cached text belongs to it.
  void SetTarget(SDL_Renderer* target);
  SDL_Renderer* target() const { return target_; }
  void SetFontFiles(std::string regular, std::string bold) { text_.SetFontFiles(std::move(regular), std::move(bold)); }

  // Off: step 7 still works out visibility but makes no picture (soak runs, benchmarks);
  // RenderNow makes one on demand (screenshots).
  bool drawEveryFrame = true;
  void RenderNow(Engine& engine);
  // On (window hosts): step 7 draws nothing when the picture is the one drawn last, which the
  // window still shows. drewLastPicture() says whether the last picture was drawn; Invalidate
  // makes the next one draw (the window lost what it showed).
  bool keepUnchanged = false;
  bool drewLastPicture() const { return drewLast_; }
  void Invalidate() { lastSetting_.reset(); }

  void UpdateVisibility(Engine& engine) override;
  void Draw(Engine& engine) override;

  const PictureStats& lastPicture() const { return stats_; }
  // Labels turned into pictures since start; an unchanged label adds nothing.
  uint64_t textRasterizations() const { return text_.rasterizations(); }
  bool IsVisible(const Object& object) const;

  // Renderers enlist while enabled (RenderComponent does this).
  void Enlist(RenderComponent& r);
  void Dismiss(RenderComponent& r);
  const std::vector<RenderComponent*>& renderers() const { return renderers_; }

 private:
  // Besides the batch's recording, what makes a picture differ from the last one drawn.
  struct PictureSetting {
    SDL_Renderer* target = nullptr;
    SDL_Rect viewport{};
    int outputWidth = 0, outputHeight = 0;
    Color8 background{};
    uint64_t rasterizations = 0;
    bool operator==(const PictureSetting& o) const {
      return target == o.target && viewport.x == o.viewport.x && viewport.y == o.viewport.y &&
             viewport.w == o.viewport.w && viewport.h == o.viewport.h && outputWidth == o.outputWidth &&
             outputHeight == o.outputHeight && background == o.background && rasterizations == o.rasterizations;
    }
  };
  void Paint(Engine& engine, bool mayKeep);

  Screen* screen_;
  SDL_Renderer* target_ = nullptr;
  std::optional<PictureSetting> lastSetting_;
  bool drewLast_ = false;
  std::vector<RenderComponent*> renderers_;
  uint64_t listRevision_ = 0;  // moves on when a renderer enlists or leaves
  VisibilityTracker visibility_;
  GeometryBatch batch_;
  WorldPainter world_;
  CanvasPainter canvas_;
  TextPainter text_;
  PictureStats stats_;
};

}  // namespace ql
