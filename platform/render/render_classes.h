#pragma once

namespace ql {

class ClassRegistry;

// Camera, SpriteRenderer, MeshRenderer, ParticleSystem, Animator.
void RegisterRenderClasses(ClassRegistry& registry);

}  // namespace ql
