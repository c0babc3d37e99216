// The share panel: the share sheet and the store and privacy links. The panel is open exactly
// while a Share behaviour is live. `Ads` carries the three cross-promotion links.
#pragma once

#include <string>

#include "platform/data/class_registry.h"
#include "platform/ui/slider.h"
#include "platform/ui/toast.h"

namespace quillop {

class MusicVibrate;

class Share : public ql::BehaviourOf<Share> {
 public:
  static constexpr bool kReusedByAssignment = true;  // a reload keeps its strings' storage
  // Set by scenes; the panel's logic uses none of them.
  ql::Ref<ql::Slider> backgroundslider;
  float backgroundfloat = 0;
  // Where the panel says what became of a shared text when the host did not show a share sheet.
  ql::Ref<ql::Toast> notice;

  void OnCreate() override;
  void OnAndroidTextSharingClick();
  void RateUs();
  void PrivacyPolicy();
  void VsitUs();
  static void Describe(ql::ClassBuilder<Share>& c);

  // The settings this panel needs.
  static constexpr const char* kPackageKey = "package";
  static constexpr const char* kPrivacyKey = "privacyPolicy";
  static constexpr const char* kDeveloperKey = "developerPage";
  static constexpr const char* kBodyKey = "shareBody";

 private:
  ql::Routine ShareAndroidText();
  std::string subject_ = "Quillop";
  std::string body_;
  std::string url_;  // the store page's address, built in kept storage
  ql::Ref<MusicVibrate> musicvibrate;
  int32_t firstPlayint = 0;
};

class Ads : public ql::BehaviourOf<Ads> {
 public:
  void PromoA();
  void PromoB();
  void PromoC();
  static void Describe(ql::ClassBuilder<Ads>& c);
};

// Opens the link stored under a settings key with the system's URL handler.
void OpenSettingLink(ql::Engine& engine, const char* key);

}  // namespace quillop
