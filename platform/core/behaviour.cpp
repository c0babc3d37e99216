/*
 * Passes a behaviour's timed work to the engine's scheduler and finds its named routines and
 * operations in the calls registered for its class. Enabling and disabling run the matching hook
 * only on a created behaviour whose object is active.
 */
#include "platform/core/behaviour.h"

#include "platform/core/dispatch.h"
#include "platform/core/engine.h"

namespace ql {

Engine& Behaviour::engine() const { return object_->engine(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the hook runs, so the hook sees the new state and a repeated call from inside it
  // returns early.
  enabled_ = enabled;
  if (!object_ || !created_ || !object_->activeInHierarchy()) return;
  if (enabled)
    OnEnable();
  else
    OnDisable();
}

void Behaviour::StartRoutine(Routine routine, std::string_view name) {
  engine().scheduler().Start(*this, std::move(routine), name, engine().time());
}

bool Behaviour::StartRoutine(std::string_view name) {
  // typeid(*this) gives the most derived class, so the lookup uses that class's registration.
  const NamedCalls* calls = FindNamedCalls(typeid(*this));
  if (!calls || !calls->routine) return false;
  Routine r = calls->routine(*this, name);
  if (!r) return false;
  StartRoutine(std::move(r), name);
  return true;
}

void Behaviour::StopRoutine(std::string_view name) { engine().scheduler().Stop(object(), name); }

void Behaviour::Invoke(std::string_view name, float seconds) {
  // The scheduler gets an absolute time: 2.5 seconds asked for at time 10 is due at 12.5.
  engine().scheduler().Invoke(*this, name, engine().time().time + seconds);
}

void Behaviour::CancelInvoke(std::string_view name) { engine().scheduler().CancelInvoke(*this, name); }

bool Behaviour::CallOperation(std::string_view name) {
  const NamedCalls* calls = FindNamedCalls(typeid(*this));
  return calls && calls->call && calls->call(*this, name);
}

}  // namespace ql
