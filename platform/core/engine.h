// The scene run time: owns objects, templates, scenes, routines, delayed calls, time and the
// random source, and runs one frame in the documented order (docs/frame-order.md).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/spares.h"
#include "platform/core/string_map.h"
#include "platform/core/system.h"
#include "platform/core/time.h"
#include "platform/core/type_table.h"

namespace ql {

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- objects ---
  Object& CreateObject(std::string_view name, Object* parent = nullptr);
  Object* Get(ObjectId id) const;
  // Destruction takes effect at the end of the frame (or of the frame in which the delay runs out).
  void Destroy(Object& object, float delaySeconds = 0);
  size_t objectCount() const { return liveObjects_; }

  // While building (a scene load, an instantiation), lifecycle calls wait until EndBuild, so that
  // every field of every new object is set before the first OnCreate.
  void BeginBuild();
  void EndBuild();

  // --- templates ---
  // A template is an object tree outside the scene: not found by lookups, never updated.
  Object& CreateTemplate(std::string_view name);
  Object& CreateTemplateChild(Object& parent, std::string_view name);
  Object* FindTemplate(std::string_view name) const;
  void RemoveTemplate(std::string_view name);
  // Clones the whole tree of `source` (a template or a live object); references inside the tree
  // point into the clone.
  Object& Instantiate(const Object& source, Vec3 position, Quat rotation = Quat::Identity(), Object* parent = nullptr);
  Object& Instantiate(const Object& source);  // at the source's own transform

  // --- building from data (scene loads) ---
  // An object made from `builtFrom` (what describes it, such as a scene file's object), in what
  // the last one made from the same left when that is kept, so that its lists and strings have
  // their size already. Otherwise as CreateObject.
  Object& CreateObject(std::string_view name, Object* parent, const void* builtFrom);
  // Attaches a new behaviour made by `maker`, in the storage the same component of the last
  // object made from the same description left (else one of its class left), as a new one is.
  Behaviour& AttachBuilt(Object& object, const BehaviourMaker& maker);

  // --- lookup (indexed; none of these scan every object) ---
  template <class T>
  T* FindFirst() const {
    return static_cast<T*>(FindFirstOfType(typeid(T)));
  }
  template <class T>
  void FindAll(std::vector<T*>& out) const {
    out.clear();
    ForEachOfType(typeid(T), [&](Behaviour& b) { out.push_back(static_cast<T*>(&b)); });
  }
  Behaviour* FindFirstOfType(std::type_index type) const;
  size_t CountOfType(std::type_index type) const;
  template <class Fn>
  void ForEachOfType(std::type_index type, Fn&& fn) const {
    const std::vector<Behaviour*>* list = TypeList(type);
    if (!list) return;
    for (Behaviour* b : *list)
      if (b && b->live()) fn(*b);
  }
  Object* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const;
  size_t CountWithTag(std::string_view tag) const;
  Object* FindByName(std::string_view name) const;  // active objects only
  // Room made ahead in the lookups for `count` objects of a name or tag, or behaviours of a
  // class, so that a scene's first build adds no entries to them (called while the boot scene
  // shows). Lookups answer as before: an entry with room and nothing in it finds nothing.
  void ReserveNameLookup(std::string_view name, size_t count);
  void ReserveTagLookup(std::string_view tag, size_t count);
  void ReserveTypeLookup(std::type_index type, size_t count);

  // --- scenes ---
  using SceneBuilder = std::function<void(Engine&)>;
  // Reads a scene's files ahead of its first load; a failure is left for the load to report.
  using SceneReader = std::function<void()>;
  void RegisterScene(int number, SceneBuilder builder, SceneReader reader = {});
  // Runs the reader of one scene not read ahead yet, lowest number first; false when none is
  // left. A waiting scene (the boot scene) calls it once a frame, so no later load pauses to read.
  bool ReadAheadOneScene();
  bool HasScene(int number) const { return scenes_.count(number) != 0; }
  // Takes effect at the end of the frame; the last request of a frame wins.
  void LoadScene(int number);
  // Loads at once; for hosts starting the app, never from inside a frame.
  void LoadSceneNow(int number);
  int activeScene() const { return activeScene_; }
  int pendingScene() const { return pendingScene_; }

  // --- time, random, log ---
  const Time& time() const { return time_; }
  void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  Random& random() { return random_; }
  Log& log() { return log_; }

  // --- app lifecycle ---
  void Pause(bool paused);
  bool paused() const { return paused_; }
  // App code asks to quit; the host ends the loop and calls Quit().
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void Quit();  // runs every OnQuit once

  // --- systems ---
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systemsByType_.Set(typeid(T), system.get());
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* System() const {
    return static_cast<T*>(systemsByType_.Find(typeid(T)));
  }

  // Services are app-wide objects that are not frame systems (the preferences store, the device).
  // The engine does not own them.
  template <class T>
  void SetService(T* service) {
    services_.Set(typeid(T), service);
  }
  template <class T>
  T* Service() const {
    return static_cast<T*>(services_.Find(typeid(T)));
  }

  Scheduler& scheduler() { return scheduler_; }
  // What is kept of destroyed objects for reuse (for tests and benchmarks that look inside).
  const Spares& spares() const { return spares_; }

  // --- the frame ---
  void RunFrame(float deltaTime);

 private:
  friend class Object;
  friend class Behaviour;
  friend class ObjectRef;

  Object& NewObject(std::string_view name, bool isTemplate, const Object* source = nullptr,
                    const void* builtFrom = nullptr);
  void Register(Behaviour& b);
  void Unregister(Behaviour& b);
  void IndexTag(Object& o, bool add);
  void IndexName(Object& o, bool add);
  void ActivationChanged(Object& o, bool nowActive);
  void Awaken(Behaviour& b);
  void StartPending();
  void UpdateBehaviours();
  void FlushDestroyed();
  void DestroyNow(Object& o);
  void MarkForDestroy(Object& o);
  void ApplySceneLoad(int number);
  Object& CloneTree(const Object& source, Object* parent);
  std::unique_ptr<Behaviour> CloneBehaviour(const Object& from, size_t slot);
  void FreeObject(uint32_t index);

  std::vector<std::unique_ptr<Object>> slots_;
  Spares spares_;
  std::vector<uint32_t> generations_;
  std::vector<uint32_t> freeSlots_;
  size_t liveObjects_ = 0;
  uint64_t nextOrder_ = 1;

  std::vector<Behaviour*> behaviours_;  // creation order; nulls are compacted at frame end
  // Those of behaviours_ whose class overrides OnUpdate, in the same order: the update loop
  // reads no other behaviour.
  std::vector<Behaviour*> updaters_;
  bool emptiedSlots_ = false;  // some slot of either list was emptied since the last compaction
  std::vector<Behaviour*> pendingStart_;
  std::unordered_map<std::type_index, std::vector<Behaviour*>> byType_;  // entries are never erased
  // byType_'s lists by the address of their class's name, in front of the map: hashing a
  // type_index reads the whole name. Equal addresses are the same name, so the same class.
  struct TypeSlot {
    const char* name = nullptr;
    std::vector<Behaviour*>* list = nullptr;
  };
  mutable std::array<TypeSlot, 64> typeSlots_{};
  std::vector<Behaviour*>* TypeList(std::type_index type) const;  // null: none of the class yet
  std::vector<Behaviour*>& MadeTypeList(std::type_index type);
  StringMap<std::vector<Object*>> byTag_;
  StringMap<std::vector<Object*>> byName_;
  StringMap<ObjectId> templates_;

  // Marked objects, by id, destroyed in order from destroyHead_; one destroyed meanwhile (with
  // its parent, say) is passed by.
  std::vector<ObjectId> destroyQueue_;
  size_t destroyHead_ = 0;
  struct DelayedDestroy {
    ObjectId id;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;

  int buildDepth_ = 0;
  std::vector<Behaviour*> buildPending_;
  std::vector<std::pair<const Object*, Object*>> cloneMap_;

  std::unordered_map<int, SceneBuilder> scenes_;
  std::map<int, SceneReader> readers_;  // scenes not read ahead yet
  int activeScene_ = -1;
  int pendingScene_ = -1;

  Time time_;
  Random random_;
  Log log_;
  Scheduler scheduler_;
  bool paused_ = false;
  bool quitRequested_ = false;
  bool quitDone_ = false;
  bool inFrame_ = false;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  TypeTable<EngineSystem*> systemsByType_;
  TypeTable<void*> services_;
};

}  // namespace ql
