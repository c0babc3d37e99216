// Fitting the picture to the device: the camera zoom that makes a chosen sprite span the screen's
// width, and UI panels that keep to the safe area (clear of notches and system bars).
#pragma once

#include <functional>
#include <vector>

#include "platform/data/class_registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/rect.h"
#include "platform/ui/screen.h"

namespace quillop {

class Camerascreenres : public ql::BehaviourOf<Camerascreenres> {
 public:
  ql::Ref<ql::SpriteRenderer> rink;  // the sprite whose width fills the screen
  void OnStart() override;
  static void Describe(ql::ClassBuilder<Camerascreenres>& c);
};

class SafeAreaDetection : public ql::BehaviourOf<SafeAreaDetection> {
 public:
  using SafeAreaChanged = std::function<void(const ql::Rect&)>;
  // Subscriptions are class-wide; the id removes one again.
  static int AddOnSafeAreaChanged(SafeAreaChanged callback);
  static void RemoveOnSafeAreaChanged(int id);

  void OnCreate() override;
  void OnUpdate() override;
  static void Describe(ql::ClassBuilder<SafeAreaDetection>& c);

 private:
  struct Subscription {
    int id;
    SafeAreaChanged callback;
  };
  static std::vector<Subscription>& OnSafeAreaChanged();
  ql::Rect _safeArea;
};

class SafeAreaPanel : public ql::BehaviourOf<SafeAreaPanel> {
 public:
  SafeAreaPanel() = default;
  SafeAreaPanel(const SafeAreaPanel& other) : BehaviourOf(other) {}
  ~SafeAreaPanel() override;  // never leaves a subscription behind, even at engine teardown
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  static void Describe(ql::ClassBuilder<SafeAreaPanel>& c);

 private:
  void RefreshPanel(const ql::Rect& safeArea);
  int subscription_ = -1;
};

// The screen the UI lays out on (a 1080 x 1920 reference when there is no UI system).
const ql::Screen& ScreenOf(ql::Engine& engine);

}  // namespace quillop
