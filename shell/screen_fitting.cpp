/*
 * Sizes the camera from a sprite's width and anchors UI panels to the screen's safe area.
 * SafeAreaDetection compares the area with the last one it saw on each update and, when they
 * differ, calls a subscriber list shared by the whole class. An enabled SafeAreaPanel is on that
 * list and turns the pixel rectangle into fractions of the screen. A panel also reads the area
 * itself on creation, because detection reports only changes.
 */
#include "shell/screen_fitting.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace quillop {

const ql::Screen& ScreenOf(ql::Engine& engine) { return ql::Camera::ScreenOf(engine); }

void Camerascreenres::OnStart() {
  ql::SpriteRenderer* sprite = rink.get();
  ql::Camera* camera = ql::Camera::Main(engine());
  if (!sprite || !camera) return;
  const ql::Screen& screen = ScreenOf(engine());
  ql::Bounds b = sprite->bounds();
  // A sprite 9 units wide on a 1080 x 1920 screen gives 9 * 1920 / 1080 * 0.5 = 8.
  float w = b.max.x - b.min.x;
  // In this order, in 32-bit floats: the visible width is then exactly w.
  camera->size = w * static_cast<float>(screen.height()) / static_cast<float>(screen.width()) * 0.5f;
}

void Camerascreenres::Describe(ql::ClassBuilder<Camerascreenres>& c) { c.Field("rink", &Camerascreenres::rink); }

std::vector<SafeAreaDetection::Subscription>& SafeAreaDetection::OnSafeAreaChanged() {
  static std::vector<Subscription> subscribers;
  return subscribers;
}

int SafeAreaDetection::AddOnSafeAreaChanged(SafeAreaChanged callback) {
  // Ids start at 1 and count up, so a panel's -1 matches no subscription.
  static int next = 0;
  OnSafeAreaChanged().push_back({++next, std::move(callback)});
  return next;
}

void SafeAreaDetection::RemoveOnSafeAreaChanged(int id) {
  std::erase_if(OnSafeAreaChanged(), [id](const Subscription& s) { return s.id == id; });
}

void SafeAreaDetection::OnCreate() { _safeArea = ScreenOf(engine()).safeArea(); }

void SafeAreaDetection::OnUpdate() {
  ql::Rect now = ScreenOf(engine()).safeArea();
  if (now.x == _safeArea.x && now.y == _safeArea.y && now.width == _safeArea.width && now.height == _safeArea.height)
    return;
  _safeArea = now;
  // A copy: a callback may subscribe or unsubscribe.
  std::vector<Subscription> callbacks = OnSafeAreaChanged();
  for (const auto& s : callbacks) s.callback(now);
}

void SafeAreaDetection::Describe(ql::ClassBuilder<SafeAreaDetection>&) {}

SafeAreaPanel::~SafeAreaPanel() {
  if (subscription_ >= 0) SafeAreaDetection::RemoveOnSafeAreaChanged(subscription_);
}

void SafeAreaPanel::OnCreate() { RefreshPanel(ScreenOf(engine()).safeArea()); }

void SafeAreaPanel::OnEnable() {
  // The callback holds a bare pointer to this panel, so the subscription must end before the panel
  // does; OnDisable or the destructor ends it.
  subscription_ = SafeAreaDetection::AddOnSafeAreaChanged([this](const ql::Rect& r) { RefreshPanel(r); });
}

void SafeAreaPanel::OnDisable() {
  SafeAreaDetection::RemoveOnSafeAreaChanged(subscription_);
  subscription_ = -1;
}

void SafeAreaPanel::RefreshPanel(const ql::Rect& safeArea) {
  ql::UiRect* rect = object().Get<ql::UiRect>();
  if (!rect) return;
  const ql::Screen& screen = ScreenOf(engine());
  float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  // On a 1080 x 1920 screen, a safe area with y 60 and height 1800 gives vertical anchors 60 /
  // 1920 = 0.03125 and 1860 / 1920 = 0.96875.
  rect->anchorMin = {safeArea.x / w, safeArea.y / h};
  rect->anchorMax = {(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h};
}

void SafeAreaPanel::Describe(ql::ClassBuilder<SafeAreaPanel>&) {}

}  // namespace quillop
