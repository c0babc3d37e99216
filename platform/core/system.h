// Engine systems are the layers (input, physics, UI, render) that the frame calls at fixed points.
// The order in which the frame calls them is the contract in docs/frame-order.md.
#pragma once

namespace ql {

class Engine;
class Object;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void SampleInput(Engine&) {}               // step 1
  virtual void StepPhysics(Engine&, float) {}        // step 3, with the scaled frame time
  virtual void DeliverUiEvents(Engine&) {}           // step 4
  virtual void DrainEvents(Engine&) {}               // step 6, after delayed calls and routines
  virtual void UpdateVisibility(Engine&) {}          // step 7
  virtual void Draw(Engine&) {}                      // step 7, after visibility
  virtual void ObjectDestroyed(Engine&, Object&) {}  // step 8, before the object is freed
  virtual void SceneLoaded(Engine&) {}               // step 8, after the new scene's objects exist
};

}  // namespace ql
