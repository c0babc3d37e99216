#include "platform/render/renderer.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_component.h"

namespace ql {

// The engine frees every object before its systems, so no component is left to call back.
Renderer::~Renderer() = default;

void Renderer::SetTarget(SDL_Renderer* target) {
  target_ = target;
  lastSetting_.reset();
  text_.SetTarget(target);
}

void Renderer::Enlist(RenderComponent& r) {
  if (std::find(renderers_.begin(), renderers_.end(), &r) != renderers_.end()) return;
  renderers_.push_back(&r);
  ++listRevision_;
}

void Renderer::Dismiss(RenderComponent& r) {
  if (std::erase(renderers_, &r) > 0) ++listRevision_;
}

bool Renderer::IsVisible(const Object& object) const { return visibility_.IsVisible(object.id()); }

void Renderer::UpdateVisibility(Engine& engine) {
  Camera* camera = Camera::Main(engine);
  if (!camera) {
    visibility_.Update(engine, renderers_, listRevision_, nullptr);
    return;
  }
  CameraView view = camera->ViewOn(*screen_);
  visibility_.Update(engine, renderers_, listRevision_, &view);
}

void Renderer::Draw(Engine& engine) {
  if (drawEveryFrame) Paint(engine, keepUnchanged);
}

void Renderer::RenderNow(Engine& engine) { Paint(engine, false); }

void Renderer::Paint(Engine& engine, bool mayKeep) {
  stats_ = {};
  drewLast_ = false;
  if (!target_) return;
  // Screen pixels may differ from the target's (a high-density window): scale to fit the
  // viewport, which a window host narrows to the picture between side bars. At scale 1 SDL
  // reports the viewport in output pixels.
  SDL_RenderSetScale(target_, 1.0f, 1.0f);
  PictureSetting setting;
  SDL_RenderGetViewport(target_, &setting.viewport);
  SDL_GetRendererOutputSize(target_, &setting.outputWidth, &setting.outputHeight);
  SDL_RenderSetScale(
      target_,
      setting.viewport.w > 0 ? static_cast<float>(setting.viewport.w) / static_cast<float>(screen_->width()) : 1.0f,
      setting.viewport.h > 0 ? static_cast<float>(setting.viewport.h) / static_cast<float>(screen_->height()) : 1.0f);

  Camera* camera = Camera::Main(engine);
  setting.background = camera ? ToColor8(camera->backgroundColor) : Color8{0, 0, 0, 255};
  batch_.Begin(target_, static_cast<float>(screen_->height()));
  if (camera) {
    WorldPaintStats w = world_.Paint(camera->ViewOn(*screen_), renderers_, batch_);
    stats_.sprites = w.sprites;
    stats_.meshes = w.meshes;
    stats_.particleSystems = w.particleSystems;
  }
  stats_.labels = canvas_.Paint(engine, *screen_, batch_, text_);
  batch_.Flush();
  stats_.triangles = batch_.trianglesDrawn();
  stats_.drawCalls = batch_.drawCalls();
  // A label made into a new picture may have the address of one freed: that counts as a change.
  setting.rasterizations = text_.rasterizations();
  setting.target = target_;
  bool same = mayKeep && lastSetting_ && *lastSetting_ == setting && batch_.SameAsLast();
  lastSetting_ = setting;
  if (!same) {
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, setting.background.r, setting.background.g, setting.background.b, 255);
    SDL_RenderClear(target_);
    batch_.Submit();
    // The host presents (it may draw over the picture first); flushing makes the surface of an
    // off-screen target hold the picture now.
    SDL_RenderFlush(target_);
    drewLast_ = true;
  }
  text_.Sweep();
}

}  // namespace ql
