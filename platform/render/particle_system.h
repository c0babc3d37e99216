// Bursts of coloured square particles. Play() emits `count` particles from inside the emitter
// shape around the object; they fly outward, fall with gravity and fade from startColor to
// endColor. They are simulated in OnUpdate with the scaled frame time, in world space: moving the
// emitter later does not drag live particles along. Draws with the sprites, by sortingOrder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/class_registry.h"
#include "platform/render/bounds.h"
#include "platform/render/render_component.h"

namespace ql {

class ParticleSystem : public BehaviourOf<ParticleSystem, RenderComponent> {
 public:
  ParticleSystem() : BehaviourOf(Kind::Particles) {}
  // A copy takes the settings, not the particles in flight.
  ParticleSystem(const ParticleSystem& o);
  ParticleSystem& operator=(const ParticleSystem& o);  // the same; the list keeps its storage
  static constexpr bool kReusedByAssignment = true;

  std::string emitterShape = "box";  // "box" or "disc" (in x, y)
  Vec3 shapeScale{0, 0, 0};          // the emitter's size; zero is a point
  int32_t count = 20;                // per burst
  float lifetime = 0.8f;             // seconds
  float speed = 4;                   // the fastest particle, units per second; each is 50..100% of it
  bool spread3D = false;             // directions over a sphere instead of the x, y plane
  float gravity = 0;                 // units per second squared, downward (-y)
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool fade = true;    // alpha runs down to 0 over the lifetime as well
  float size = 0.15f;  // the square's side, world units
  int32_t sortingOrder = 0;
  bool playOnStart = false;

  void Play();
  void Stop();  // clears the particles in flight
  bool isPlaying() const { return !particles_.empty(); }

  struct Particle {
    Vec3 position, velocity;
    float age = 0, life = 1;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  Color ColorAt(const Particle& p) const;

  Bounds bounds() const override;
  void OnStart() override;
  void OnUpdate() override;

  static constexpr size_t kMaxParticles = 2000;

  static void Describe(ClassBuilder<ParticleSystem>& c) {
    c.Field("emitterShape", &ParticleSystem::emitterShape)
        .Field("shapeScale", &ParticleSystem::shapeScale)
        .Field("count", &ParticleSystem::count)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("speed", &ParticleSystem::speed)
        .Field("spread3D", &ParticleSystem::spread3D)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("fade", &ParticleSystem::fade)
        .Field("size", &ParticleSystem::size)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Field("playOnStart", &ParticleSystem::playOnStart)
        .Op<&ParticleSystem::Play>("Play")
        .Op<&ParticleSystem::Stop>("Stop");
  }

 private:
  // The emitter's own box while nothing is in flight, for the shape scale in `key`.
  mutable BoundsCache<Vec3> idleBounds_;
  std::vector<Particle> particles_;
};

}  // namespace ql
