// The render room: cameras, sprites drawn from data shapes, lit meshes, particles, the animator,
// visibility, and the Renderer system that paints the world and the canvases through SDL's
// renderer. See docs/rendering.md.
#pragma once

#include "platform/render/animator.h"
#include "platform/render/bounds.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/color8.h"
#include "platform/render/headless_target.h"
#include "platform/render/mesh_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_classes.h"
#include "platform/render/render_component.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_geometry.h"
#include "platform/render/sprite_renderer.h"
