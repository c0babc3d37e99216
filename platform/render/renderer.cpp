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
  text_.SetTarget(target);
}

void Renderer::Enlist(RenderComponent& r) {
  if (std::find(renderers_.begin(), renderers_.end(), &r) == renderers_.end()) renderers_.push_back(&r);
}

void Renderer::Dismiss(RenderComponent& r) { std::erase(renderers_, &r); }

bool Renderer::IsVisible(const Object& object) const { return visibility_.IsVisible(object.id()); }

void Renderer::UpdateVisibility(Engine& engine) {
  Camera* camera = Camera::Main(engine);
  if (!camera) {
    visibility_.Update(engine, renderers_, nullptr);
    return;
  }
  CameraView view = camera->ViewOn(*screen_);
  visibility_.Update(engine, renderers_, &view);
}

void Renderer::Draw(Engine& engine) {
  if (drawEveryFrame) RenderNow(engine);
}

void Renderer::RenderNow(Engine& engine) {
  stats_ = {};
  if (!target_) return;
  // Screen pixels may differ from the target's (a high-density window): scale to fit the
  // viewport, which a window host narrows to the picture between side bars. At scale 1 SDL
  // reports the viewport in output pixels.
  SDL_RenderSetScale(target_, 1.0f, 1.0f);
  SDL_Rect view{};
  SDL_RenderGetViewport(target_, &view);
  SDL_RenderSetScale(target_, view.w > 0 ? static_cast<float>(view.w) / static_cast<float>(screen_->width()) : 1.0f,
                     view.h > 0 ? static_cast<float>(view.h) / static_cast<float>(screen_->height()) : 1.0f);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);

  Camera* camera = Camera::Main(engine);
  Color8 bg = camera ? ToColor8(camera->backgroundColor) : Color8{0, 0, 0, 255};
  SDL_SetRenderDrawColor(target_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(target_);

  batch_.Begin(target_, static_cast<float>(screen_->height()));
  if (camera) {
    WorldPaintStats w = world_.Paint(camera->ViewOn(*screen_), renderers_, batch_);
    stats_.sprites = w.sprites;
    stats_.meshes = w.meshes;
    stats_.particleSystems = w.particleSystems;
  }
  stats_.labels = canvas_.Paint(engine, *screen_, batch_, text_);
  batch_.Flush();
  text_.Sweep();
  stats_.triangles = batch_.trianglesDrawn();
  stats_.drawCalls = batch_.drawCalls();
  // The host presents (it may draw over the picture first); flushing makes the surface of an
  // off-screen target hold the picture now.
  SDL_RenderFlush(target_);
}

}  // namespace ql
