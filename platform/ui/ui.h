// The UI room: a screen-space canvas laid out in reference pixels, labels, images, transparency
// groups, buttons and sliders, and the step-4 system that turns pointer input into presses.
// The renderer (platform/render) paints canvases. See docs/ui.md.
#pragma once

#include "platform/ui/bound_operation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_walk.h"
#include "platform/ui/fade_in.h"
#include "platform/ui/fit_content.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/screen.h"
#include "platform/ui/slider.h"
#include "platform/ui/toast.h"
#include "platform/ui/ui_classes.h"
#include "platform/ui/ui_queries.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
