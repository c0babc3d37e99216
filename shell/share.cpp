/*
 * Turns the share panel's buttons into calls on the host system. Links are looked up in the
 * settings by key and handed to the device's URL handler, while sharing text runs as a routine
 * that drives Android's Intent classes through the runtime bridge. Without a device or bridge the
 * buttons do nothing.
 */
#include "shell/share.h"

#include "platform/bridge/bridge.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "shell/app_services.h"
#include "shell/music_vibrate.h"

namespace quillop {

void OpenSettingLink(ql::Engine& engine, const char* key) {
  // The address is data: it goes to the URL handler as one argument, never through a shell.
  if (ql::Device* d = ql::DeviceOf(engine)) d->OpenUrl(SettingOf(engine, key));
}

void Share::OnCreate() { body_ = SettingOf(engine(), kBodyKey); }

// Only starts the routine; the sharing happens after the current frame has ended.
void Share::OnAndroidTextSharingClick() { StartRoutine(ShareAndroidText(), "ShareAndroidText"); }

ql::Routine Share::ShareAndroidText() {
  co_await ql::EndOfFrame{};
  ql::RuntimeBridge* bridge = engine().Service<ql::RuntimeBridge>();
  if (!bridge) co_return;
  ql::BridgeValue intentClass = bridge->FindClass("android.content.Intent");
  ql::BridgeValue intent = bridge->NewObject(intentClass);
  // ACTION_SEND with type text/plain makes the chooser offer apps that accept plain text; subject
  // and body travel as extras.
  bridge->Call(intent, "setAction", bridge->GetStaticField(intentClass, "ACTION_SEND"));
  bridge->Call(intent, "setType", "text/plain");
  bridge->Call(intent, "putExtra", bridge->GetStaticField(intentClass, "EXTRA_SUBJECT"), subject_);
  bridge->Call(intent, "putExtra", bridge->GetStaticField(intentClass, "EXTRA_TEXT"), body_);
  ql::BridgeValue activity = bridge->HostActivity();
  ql::BridgeValue chooser = bridge->CallStatic(intentClass, "createChooser", intent, "Share Via");
  bridge->Call(activity, "startActivity", chooser);
  // Released only after startActivity has used the chooser, which itself was built from the
  // intent.
  bridge->Release(chooser);
  bridge->Release(intent);
  // A null note means there is nothing to tell the user, so the toast stays hidden.
  if (const char* note = bridge->SharedTextNote())
    if (ql::Toast* t = notice.get()) t->Show(note);
}

void Share::RateUs() {
  if (ql::Device* d = ql::DeviceOf(engine())) {
    // assign and append reuse the capacity url_ already has, so repeated presses need not allocate
    // for it again.
    url_.assign("market://details?id=").append(SettingOf(engine(), kPackageKey));
    d->OpenUrl(url_);
  }
}
void Share::PrivacyPolicy() { OpenSettingLink(engine(), kPrivacyKey); }
void Share::VsitUs() { OpenSettingLink(engine(), kDeveloperKey); }

void Share::Describe(ql::ClassBuilder<Share>& c) {
  c.Field("subject", &Share::subject_)
      .Field("body", &Share::body_)
      .Field("musicvibrate", &Share::musicvibrate)
      .Field("firstPlayint", &Share::firstPlayint)
      .Field("backgroundslider", &Share::backgroundslider)
      .Field("backgroundfloat", &Share::backgroundfloat)
      .Field("notice", &Share::notice)
      .Op<&Share::OnAndroidTextSharingClick>("OnAndroidTextSharingClick")
      .Op<&Share::RateUs>("RateUs")
      .Op<&Share::PrivacyPolicy>("PrivacyPolicy")
      .Op<&Share::VsitUs>("VsitUs")
      .RoutineNamed<&Share::ShareAndroidText>("ShareAndroidText");
}

// The three promotion links differ only in their settings key, which must also stand in
// kRequiredSettings.
void Ads::PromoA() { OpenSettingLink(engine(), "promoA"); }
void Ads::PromoB() { OpenSettingLink(engine(), "promoB"); }
void Ads::PromoC() { OpenSettingLink(engine(), "promoC"); }

void Ads::Describe(ql::ClassBuilder<Ads>& c) {
  c.Op<&Ads::PromoA>("PromoA").Op<&Ads::PromoB>("PromoB").Op<&Ads::PromoC>("PromoC");
}

}  // namespace quillop
