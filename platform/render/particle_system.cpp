/*
 * Simulates bursts of particles held in one list, particles_. Play() appends to it in world space,
 * OnUpdate() ages and moves the entries and erases the expired ones, and bounds() boxes what is
 * left. ColorAt() works out a colour from a particle's age on demand, so changing the colours also
 * affects particles already in flight.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/same_bits.h"
#include "platform/render/corner_bounds.h"

namespace ql {

ParticleSystem::ParticleSystem(const ParticleSystem& o) : BehaviourOf(o) { *this = o; }

// Settings are copied by hand, so a new one must be added here or copies will miss it.
ParticleSystem& ParticleSystem::operator=(const ParticleSystem& o) {
  RenderComponent::operator=(o);
  emitterShape = o.emitterShape;
  shapeScale = o.shapeScale;
  count = o.count;
  lifetime = o.lifetime;
  speed = o.speed;
  spread3D = o.spread3D;
  gravity = o.gravity;
  startColor = o.startColor;
  endColor = o.endColor;
  fade = o.fade;
  size = o.size;
  sortingOrder = o.sortingOrder;
  playOnStart = o.playOnStart;
  particles_.clear();
  return *this;
}

void ParticleSystem::OnStart() {
  if (playOnStart) Play();
}

void ParticleSystem::Play() {
  if (!attached()) return;
  Random& rnd = engine().random();
  // The inner min keeps the unsigned subtraction from wrapping. With 1990 live and a count of 20,
  // room is 10 and only 10 are emitted.
  size_t room = kMaxParticles - std::min(kMaxParticles, particles_.size());
  size_t n = std::min(room, static_cast<size_t>(std::max(count, 0)));
  // Doubling, so bursts over live particles do not grow the list at every play.
  if (particles_.capacity() < particles_.size() + n)
    particles_.reserve(std::min(kMaxParticles, std::max(particles_.size() + n, 2 * particles_.capacity())));
  for (size_t i = 0; i < n; ++i) {
    Vec3 local;
    if (emitterShape == "disc") {
      Vec2 d = rnd.InsideUnitDisc();
      local = {d.x * shapeScale.x * 0.5f, d.y * shapeScale.y * 0.5f, rnd.Range(-0.5f, 0.5f) * shapeScale.z};
    } else {
      local = {rnd.Range(-0.5f, 0.5f) * shapeScale.x, rnd.Range(-0.5f, 0.5f) * shapeScale.y,
               rnd.Range(-0.5f, 0.5f) * shapeScale.z};
    }
    Vec3 dir;
    float angle = rnd.Range(0.0f, 2 * kPi);
    if (spread3D) {
      // An even z with an even angle spreads directions evenly over the sphere; picking two even
      // angles would crowd the poles.
      float z = rnd.Range(-1.0f, 1.0f), r = std::sqrt(std::max(0.0f, 1 - z * z));
      dir = {r * std::cos(angle), r * std::sin(angle), z};
    } else {
      dir = {std::cos(angle), std::sin(angle), 0};
    }
    Particle p;
    p.position = object().TransformPoint(local);
    p.velocity = dir * (speed * rnd.Range(0.5f, 1.0f));
    // ColorAt() divides by life, so it must stay above zero.
    p.life = std::max(lifetime, 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleSystem::Stop() { particles_.clear(); }

void ParticleSystem::OnUpdate() {
  if (particles_.empty()) return;
  float dt = engine().time().deltaTime;
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position: from rest, with gravity 10 and dt 0.1, the first step
    // already falls 0.1.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

Color ParticleSystem::ColorAt(const Particle& p) const {
  float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
  Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
          startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
  // Multiplies the blended alpha: halfway from alpha 1 to 0 it gives 0.5 x 0.5 = 0.25.
  if (fade) c.a *= 1 - t;
  return c;
}

Bounds ParticleSystem::bounds() const {
  // With nothing in flight the emitter's own box stands in, so visibility does not flicker
  // between bursts.
  if (particles_.empty()) {
    const uint64_t version = object().transformVersion();
    // The transform version does not cover shapeScale, so the scale is compared as well.
    if (idleBounds_.Holds(version) && SameBits(idleBounds_.key, shapeScale)) return idleBounds_.bounds;
    idleBounds_.key = shapeScale;
    const Vec3 h = shapeScale * 0.5f;
    return idleBounds_.Keep(version, CornerBounds(object(), h * -1.0f, h, false));
  }
  Bounds b = Bounds::At(particles_[0].position);
  for (const Particle& p : particles_) b.Encapsulate(p.position);
  // Positions are centres, so the box grows by half a side.
  Vec3 half{size * 0.5f, size * 0.5f, size * 0.5f};
  b.min -= half;
  b.max += half;
  return b;
}

}  // namespace ql
