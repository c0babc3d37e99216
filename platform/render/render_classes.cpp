/*
 * Adds the render components to a class registry, each under a string equal to its type name.
 */
#include "platform/render/render_classes.h"

#include "platform/data/class_registry.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"

namespace ql {

// RenderComponent has no entry: its pure virtual bounds() leaves it abstract.
void RegisterRenderClasses(ClassRegistry& r) {
  r.Add<Camera>("Camera");
  r.Add<SpriteRenderer>("SpriteRenderer");
  r.Add<MeshRenderer>("MeshRenderer");
  r.Add<ParticleSystem>("ParticleSystem");
  r.Add<Animator>("Animator");
}

}  // namespace ql
