/*
 * Registers the UI component types with the class registry, each under a string name.
 */
#include "platform/ui/ui_classes.h"

#include "platform/data/class_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/fade_in.h"
#include "platform/ui/fit_content.h"
#include "platform/ui/toast.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_rect.h"

namespace ql {

// A new component needs its header and an Add here. Renaming a C++ type leaves its string as it
// was, so lookups by the old name keep working until the string changes too.
void RegisterUiClasses(ClassRegistry& r) {
  r.Add<Canvas>("Canvas");
  r.Add<UiRect>("UiRect");
  r.Add<Label>("Label");
  r.Add<RichLabel>("RichLabel");
  r.Add<Image>("Image");
  r.Add<CanvasGroup>("CanvasGroup");
  r.Add<FadeIn>("FadeIn");
  r.Add<FitContent>("FitContent");
  r.Add<Toast>("Toast");
  r.Add<Shake>("Shake");
  r.Add<Button>("Button");
  r.Add<Slider>("Slider");
}

}  // namespace ql
