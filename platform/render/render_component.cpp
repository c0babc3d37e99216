/*
 * Numbers components in creation order and keeps each enlisted with the Renderer while enabled,
 * clearing its visibility on disable.
 */
#include "platform/render/render_component.h"

#include <atomic>

#include "platform/core/engine.h"
#include "platform/render/renderer.h"

namespace ql {

void RenderComponent::OnCreate() {
  // Starts at 1, leaving 0 for components not yet created.
  static std::atomic<uint64_t> next{1};
  sequence_ = next.fetch_add(1, std::memory_order_relaxed);
}

void RenderComponent::OnEnable() {
  system_ = engine().System<Renderer>();
  if (system_) system_->Enlist(*this);
}

void RenderComponent::OnDisable() {
  if (system_) system_->Dismiss(*this);
  system_ = nullptr;
  visible_ = false;
  seenView_ = 0;
}

}  // namespace ql
