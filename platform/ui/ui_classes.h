#pragma once

namespace ql {

class ClassRegistry;

// Canvas, UiRect, Label, RichLabel, Image, CanvasGroup, Button, Slider.
void RegisterUiClasses(ClassRegistry& registry);

}  // namespace ql
