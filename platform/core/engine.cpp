/*
 * Owns the scene's objects in numbered slots and drives their behaviours through creation, start,
 * update and destruction. An id pairs a slot with a generation, so an id held after its object is
 * gone finds nothing. New behaviours are registered in the lists and woken, at once or when the
 * outermost build ends, and get their start call in a later pass of the frame. Destroy requests
 * queue up until the frame's end, where a requested scene load also happens. Callbacks may add or
 * remove behaviours during most of this, so loops run by index and removed entries become nulls
 * until the frame's last step.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <string>

#include "platform/core/object_ref.h"

namespace ql {

namespace {

// Each list holds an entry once. Unloading a scene takes every entry out of lists of hundreds:
// the tail moves down in one block, where std::erase would compare and copy entry by entry.
template <class T>
void EraseOne(std::vector<T*>& list, const T* entry) {
  auto it = std::find(list.begin(), list.end(), entry);
  if (it != list.end()) list.erase(it);
}

// An object in or out of the lookup list of its name or tag; `kept` is its pointer to that list,
// so that taking it out hashes nothing.
void Index(StringMap<std::vector<Object*>>& index, const std::string& key, std::vector<Object*>*& kept, Object& o,
           bool add) {
  if (add) {
    // The list pointer outlives this call, so entries of the name and tag maps must not be erased
    // while an object is listed there. An emptied list is simply left in place.
    kept = &index[key];
    kept->push_back(&o);
  } else {
    EraseOne(kept ? *kept : index[key], &o);
    kept = nullptr;
  }
}

}  // namespace

Engine::Engine() = default;

Engine::~Engine() {
  // Behaviours see no callbacks at teardown; systems go last because components may point at them.
  for (auto& s : slots_) s.reset();
  systems_.clear();
}

// ---------------------------------------------------------------- objects

Object& Engine::NewObject(std::string_view name, bool isTemplate, const Object* source, const void* builtFrom) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    generations_.push_back(0);
  }
  ObjectId id{index, generations_[index]};
  // Clones look for a spare under their source and built objects under their description, the same
  // keys FreeObject files them by. The two must agree or nothing is found again.
  if (std::unique_ptr<Object> spare = spares_.TakeObject(source ? source : builtFrom)) {
    spare->Reuse(id, name, isTemplate);
    slots_[index] = std::move(spare);
  } else {
    slots_[index].reset(new Object(*this, id, std::string(name), isTemplate));
  }
  Object& o = *slots_[index];
  if (source) o.source_ = source->id();
  o.builtFrom_ = builtFrom;
  o.order_ = nextOrder_++;
  // Templates are neither counted nor indexed, which is what keeps them out of name and tag
  // lookups.
  if (!isTemplate) {
    ++liveObjects_;
    IndexName(o, true);
    IndexTag(o, true);
  }
  return o;
}

Object& Engine::CreateObject(std::string_view name, Object* parent) { return CreateObject(name, parent, nullptr); }

Object& Engine::CreateObject(std::string_view name, Object* parent, const void* builtFrom) {
  Object& o = NewObject(name, false, nullptr, builtFrom);
  if (parent) o.SetParent(parent, false);
  return o;
}

Behaviour& Engine::AttachBuilt(Object& o, const BehaviourMaker& maker) {
  const size_t slot = o.components_.size();
  // Only the first components, made in file order, have a place in the description.
  const void* key = o.builtFrom_ && slot == o.builtComponents_ ? o.builtFrom_ : nullptr;
  // Only whole ones are kept under a source; raw storage is kept by class.
  const Spares::Kept kept = spares_.TakeBehaviour(maker.renew ? key : nullptr, slot, maker.type);
  Behaviour* b = nullptr;
  // Three ways to get the behaviour: renew a whole one in place, construct in kept storage (ending
  // the old one's life first if it is whole), or allocate afresh.
  if (kept.storage && kept.whole && maker.renew) {
    b = static_cast<Behaviour*>(kept.storage);
    maker.renew(*b);
  } else if (kept.storage) {
    if (kept.whole) static_cast<Behaviour*>(kept.storage)->~Behaviour();
    b = maker.constructIn(kept.storage);
  } else {
    b = maker.create();
  }
  if (key) ++o.builtComponents_;
  return o.Attach(std::unique_ptr<Behaviour>(b));
}

Object* Engine::Get(ObjectId id) const {
  // If slot 5 was reused, its generation went from 2 to 3, and an old id {5, 2} yields null
  // instead of the new occupant.
  if (id.index >= slots_.size() || generations_[id.index] != id.generation) return nullptr;
  return slots_[id.index].get();
}

void Engine::IndexTag(Object& o, bool add) {
  if (!o.template_) Index(byTag_, o.tag_, o.tagList_, o, add);
}

void Engine::IndexName(Object& o, bool add) {
  if (!o.template_) Index(byName_, o.name_, o.nameList_, o, add);
}

// ---------------------------------------------------------------- behaviours

void Engine::Register(Behaviour& b) {
  b.order_ = nextOrder_++;
  b.updateSlot_ = behaviours_.size();
  b.updates_ = b.overridesUpdate();
  behaviours_.push_back(&b);
  if (b.updates_) {
    b.updaterSlot_ = updaters_.size();
    updaters_.push_back(&b);
  }
  MadeTypeList(typeid(b)).push_back(&b);
  // Inside a build the behaviour only joins the batch that EndBuild wakes; outside one its
  // OnCreate can run before this call returns.
  if (buildDepth_ > 0)
    buildPending_.push_back(&b);
  else
    Awaken(b);
}

void Engine::Unregister(Behaviour& b) {
  // Slots are set to null rather than erased, since an update, pause or quit loop may be running
  // over the list by index. The pointer test also rejects a slot number that does not belong to
  // this behaviour, as for one that was never an updater.
  if (b.updateSlot_ < behaviours_.size() && behaviours_[b.updateSlot_] == &b) {
    behaviours_[b.updateSlot_] = nullptr;
    emptiedSlots_ = true;
  }
  if (b.updaterSlot_ < updaters_.size() && updaters_[b.updaterSlot_] == &b) {
    updaters_[b.updaterSlot_] = nullptr;
    emptiedSlots_ = true;
  }
  // The type list is found through the behaviour's dynamic type, so this must run while the
  // behaviour is still whole. This list is erased from directly and holds no nulls.
  EraseOne(MadeTypeList(typeid(b)), &b);
  std::replace(pendingStart_.begin(), pendingStart_.end(), &b, static_cast<Behaviour*>(nullptr));
  std::replace(buildPending_.begin(), buildPending_.end(), &b, static_cast<Behaviour*>(nullptr));
}

void Engine::Awaken(Behaviour& b) {
  // On an inactive object nothing happens and created_ stays false; ActivationChanged comes back
  // here when the object becomes active.
  if (b.created_ || !b.object_->activeInHierarchy()) return;
  // Set before the callback, so that an activation change made inside OnCreate cannot run OnCreate
  // a second time.
  b.created_ = true;
  pendingStart_.push_back(&b);
  b.OnCreate();
  // Activity is tested again because OnCreate may have switched the object off.
  if (b.enabled_ && b.object_->activeInHierarchy()) b.OnEnable();
}

void Engine::ActivationChanged(Object& o, bool nowActive) {
  if (o.template_ || buildDepth_ > 0) return;
  // Index loop: a callback may add components to this object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Behaviour& b = *o.components_[i];
    if (nowActive) {
      if (!b.created_)
        Awaken(b);
      else if (b.enabled_)
        b.OnEnable();
    } else if (b.created_ && b.enabled_) {
      b.OnDisable();
    }
  }
}

void Engine::BeginBuild() { ++buildDepth_; }

void Engine::EndBuild() {
  // Only the outermost end wakes anything. An instantiation within a scene load takes the depth
  // from 1 to 2 and back to 1 and returns here; the load's own end reaches 0 and wakes the whole
  // batch. An unmatched call does nothing.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  std::vector<Behaviour*> batch;
  // The batch is taken out first, with the depth already 0, so callbacks may start builds of their
  // own that fill and drain buildPending_ without touching this loop.
  batch.swap(buildPending_);
  for (Behaviour* b : batch)
    if (b) Awaken(*b);
  // Builds started from those callbacks are done by now; the storage goes back for the next one.
  if (buildPending_.empty()) {
    batch.clear();
    buildPending_.swap(batch);
  }
}

// ---------------------------------------------------------------- templates

Object& Engine::CreateTemplate(std::string_view name) {
  Object& o = NewObject(name, true);
  templates_[std::string(name)] = o.id();
  return o;
}

Object& Engine::CreateTemplateChild(Object& parent, std::string_view name) {
  Object& o = NewObject(name, true);
  o.SetParent(&parent, false);
  return o;
}

Object* Engine::FindTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  // The table stores ids, not pointers, so the answer goes through Get and its generation check.
  return it == templates_.end() ? nullptr : Get(it->second);
}

void Engine::RemoveTemplate(std::string_view name) {
  // Templates go at once rather than through the destroy queue, so references to the tree are dead
  // when this returns.
  if (Object* t = FindTemplate(name)) DestroyNow(*t);
}

namespace {
// Maps the sources in map[begin, end) to their clones.
class MapRemap : public CloneRemap {
 public:
  MapRemap(const std::vector<std::pair<const Object*, Object*>>& map, size_t begin, size_t end)
      : map_(map), begin_(begin), end_(end) {}
  // Linear search over one instantiation's share of the map. An id outside that share is returned
  // unchanged, so it keeps naming the object outside the tree.
  ObjectId Map(ObjectId source) const override {
    for (size_t i = begin_; i < end_; ++i)
      if (map_[i].first->id() == source) return map_[i].second->id();
    return source;
  }

 private:
  const std::vector<std::pair<const Object*, Object*>>& map_;
  size_t begin_, end_;
};
}  // namespace

// Copies objects only, parent before children, and records each pair in cloneMap_. Components
// follow in Instantiate, once every object of the new tree has its id. Parent first also matters
// for activeInHierarchy_, which is worked out from the parent's value.
Object& Engine::CloneTree(const Object& source, Object* parent) {
  Object& o = NewObject(source.name_, false, &source);
  o.ReserveLists(source.components_.size(), source.children_.size());
  o.SetTag(source.tag_);
  o.activeSelf_ = source.activeSelf_;
  o.localPosition_ = source.localPosition_;
  o.localRotation_ = source.localRotation_;
  o.localScale_ = source.localScale_;
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  o.activeInHierarchy_ = o.activeSelf_ && (!parent || parent->activeInHierarchy_);
  cloneMap_.emplace_back(&source, &o);
  for (const Object* c : source.children_) CloneTree(*c, &o);
  return o;
}

Object& Engine::Instantiate(const Object& source, Vec3 position, Quat rotation, Object* parent) {
  // The build bracket holds back OnCreate until the components, position, rotation and parent are
  // all set.
  BeginBuild();
  // cloneMap_ works as a stack shared by nested calls. A nested call that finds 3 entries uses
  // those from index 3 on and cuts the map back to 3 when done.
  size_t mapStart = cloneMap_.size();
  Object& root = CloneTree(source, nullptr);
  {
    // By index: a copy constructor that instantiates would grow the map under us.
    const size_t mapEnd = cloneMap_.size();
    MapRemap remap(cloneMap_, mapStart, mapEnd);
    for (size_t i = mapStart; i < mapEnd; ++i) {
      // The pair is copied, not referenced, because growth of the map during the attach could move
      // its storage.
      auto [from, to] = cloneMap_[i];
      for (size_t slot = 0; slot < from->components_.size(); ++slot) to->Attach(CloneBehaviour(*from, slot));
    }
  }
  cloneMap_.resize(mapStart);
  root.SetPosition(position);
  root.SetRotation(rotation);
  if (parent) root.SetParent(parent, true);
  EndBuild();
  return root;
}

std::unique_ptr<Behaviour> Engine::CloneBehaviour(const Object& from, size_t slot) {
  const Behaviour& source = *from.components_[slot];
  // A whole behaviour is asked for only when its class can be reused by assignment; otherwise the
  // null key leaves storage to be copy-constructed into. With nothing kept, Clone allocates.
  const Spares::Kept kept = spares_.TakeBehaviour(source.reusedByAssignment() ? &from : nullptr, slot, typeid(source));
  if (!kept.storage) return source.Clone();
  if (!kept.whole) return std::unique_ptr<Behaviour>(source.CloneInto(kept.storage));
  auto* b = static_cast<Behaviour*>(kept.storage);
  source.AssignTo(*b);
  return std::unique_ptr<Behaviour>(b);
}

Object& Engine::Instantiate(const Object& source) { return Instantiate(source, source.position(), source.rotation()); }

// ---------------------------------------------------------------- lookup

namespace {
// Picks a cache slot from the name's address: 0x1040 shifted by 3 is 520, and 520 % 64 is slot 8.
// Classes may share a slot.
size_t TypeSlotOf(const char* name, size_t slots) { return (reinterpret_cast<uintptr_t>(name) >> 3) % slots; }
}  // namespace

std::vector<Behaviour*>* Engine::TypeList(std::type_index type) const {
  TypeSlot& slot = typeSlots_[TypeSlotOf(type.name(), typeSlots_.size())];
  // Comparing the full address makes a shared slot a mere miss: the map is asked and the slot is
  // overwritten. The cached list pointers stay good because byType_ keeps its entries and an
  // unordered_map does not move them on rehash.
  if (slot.name == type.name()) return slot.list;
  auto it = byType_.find(type);
  if (it == byType_.end()) return nullptr;
  // Only MadeTypeList writes through it; const lookups read.
  slot = {type.name(), const_cast<std::vector<Behaviour*>*>(&it->second)};
  return slot.list;
}

std::vector<Behaviour*>& Engine::MadeTypeList(std::type_index type) {
  if (std::vector<Behaviour*>* list = TypeList(type)) return *list;
  std::vector<Behaviour*>& list = byType_[type];
  typeSlots_[TypeSlotOf(type.name(), typeSlots_.size())] = {type.name(), &list};
  return list;
}

Behaviour* Engine::FindFirstOfType(std::type_index type) const {
  const std::vector<Behaviour*>* list = TypeList(type);
  if (!list) return nullptr;
  for (Behaviour* b : *list)
    if (b->live()) return b;
  return nullptr;
}

size_t Engine::CountOfType(std::type_index type) const {
  size_t n = 0;
  ForEachOfType(type, [&](Behaviour&) { ++n; });
  return n;
}

namespace {
template <class Index, class Key>
void ReserveIn(Index& index, const Key& key, size_t count) {
  auto it = index.find(key);
  // An existing entry is only given more room; its contents and its address stay the same, so
  // pointers kept to the list remain good.
  if (it == index.end()) it = index.emplace(typename Index::key_type(key), typename Index::mapped_type{}).first;
  it->second.reserve(count);
}
}  // namespace

void Engine::ReserveNameLookup(std::string_view name, size_t count) { ReserveIn(byName_, name, count); }
void Engine::ReserveTagLookup(std::string_view tag, size_t count) { ReserveIn(byTag_, tag, count); }
void Engine::ReserveTypeLookup(std::type_index type, size_t count) { ReserveIn(byType_, type, count); }

namespace {
// An object marked for destruction vanishes from name and tag lookups immediately, although it
// exists until the queue is flushed.
bool Findable(const Object* o) { return o->activeInHierarchy() && !o->pendingDestroy(); }
}  // namespace

Object* Engine::FindWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (Object* o : it->second)
    if (Findable(o)) return o;
  return nullptr;
}

void Engine::FindAllWithTag(std::string_view tag, std::vector<Object*>& out) const {
  // Cleared before the search, so an unknown tag leaves an empty list and not the caller's earlier
  // results.
  out.clear();
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return;
  for (Object* o : it->second)
    if (Findable(o)) out.push_back(o);
}

size_t Engine::CountWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(), Findable));
}

Object* Engine::FindByName(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (Object* o : it->second)
    if (Findable(o)) return o;
  return nullptr;
}

// ---------------------------------------------------------------- destruction

void Engine::MarkForDestroy(Object& o) {
  // The early return keeps an object from being queued twice and ends the walk at a subtree that
  // is already marked.
  if (o.pendingDestroy_) return;
  o.pendingDestroy_ = true;
  destroyQueue_.push_back(o.id());
  for (Object* c : o.children_) MarkForDestroy(*c);
}

void Engine::Destroy(Object& object, float delaySeconds) {
  // The delay counts scaled time: at a time scale of 0.5, a delay of 1 second lasts 2 unscaled
  // seconds. Until it runs out the object is not marked and lookups still find it.
  if (delaySeconds > 0)
    delayedDestroys_.push_back({object.id(), time_.time + delaySeconds});
  else
    MarkForDestroy(object);
}

void Engine::DestroyNow(Object& o) {
  // Set first, so that a callback asking to destroy this same object adds nothing to the queue.
  // The loop below ends because each child removes itself from children_ on its way out.
  o.pendingDestroy_ = true;
  while (!o.children_.empty()) DestroyNow(*o.children_.back());
  if (!o.template_) {
    for (size_t i = 0; i < o.components_.size(); ++i) {
      Behaviour& b = *o.components_[i];
      // A behaviour that never had OnCreate gets no OnDisable or OnDestroy either.
      if (!b.created_) continue;
      if (b.enabled_ && o.activeInHierarchy_) b.OnDisable();
      b.OnDestroy();
    }
    // Systems and the scheduler hear of the object while its components still exist and are
    // registered; storage is given up only in FreeObject.
    for (auto& s : systems_) s->ObjectDestroyed(*this, o);
    scheduler_.ObjectGone(o);
    for (auto& c : o.components_) Unregister(*c);
    IndexName(o, false);
    IndexTag(o, false);
    --liveObjects_;
  } else {
    std::erase_if(templates_, [&](const auto& kv) { return kv.second == o.id(); });
  }
  if (o.parent_) EraseOne(o.parent_->children_, &o);
  uint32_t index = o.id().index;
  // Raised before the components are torn down, so the object's own id already resolves to null
  // then. The slot joins the free list last, after which NewObject may hand it out.
  ++generations_[index];
  FreeObject(index);
  freeSlots_.push_back(index);
}

void Engine::FreeObject(uint32_t index) {
  std::unique_ptr<Object> o = std::move(slots_[index]);
  // Kept under what it was cloned or built from; destructors in the order the object's own would
  // run them.
  const Object* source = Get(o->source_);
  const void* key = source ? source : o->builtFrom_;
  // Only components that match the source or description by position are filed under the key. With
  // 2 on the source and a third added at run time, slots 0 and 1 get the key and slot 2 does not.
  const size_t keyed = source ? source->components_.size() : o->builtComponents_;
  for (size_t i = 0; i < o->components_.size(); ++i)
    spares_.KeepBehaviour(std::move(o->components_[i]), i < keyed ? key : nullptr, i);
  o->components_.clear();
  spares_.KeepObject(std::move(o), key);
}

void Engine::FlushDestroyed() {
  for (auto& d : delayedDestroys_) {
    // The small margin absorbs rounding in the summed time: something due at 2.0 goes when the
    // clock reads 1.9999995 instead of waiting another frame.
    if (d.due > time_.time + 1e-6) continue;
    if (Object* o = Get(d.id)) MarkForDestroy(*o);
    d.id = ObjectId{};
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.id.valid(); });
  // A destroy callback may destroy more; keep going until the queue is empty.
  while (destroyHead_ < destroyQueue_.size())
    if (Object* o = Get(destroyQueue_[destroyHead_++])) DestroyNow(*o);
  destroyQueue_.clear();
  destroyHead_ = 0;
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(int number, SceneBuilder builder, SceneReader reader) {
  scenes_[number] = std::move(builder);
  if (reader)
    readers_[number] = std::move(reader);
  else
    readers_.erase(number);
}

bool Engine::ReadAheadOneScene() {
  if (readers_.empty()) return false;
  // Taken out first: a reader may register scenes.
  SceneReader read = std::move(readers_.begin()->second);
  readers_.erase(readers_.begin());
  read();
  return true;
}

void Engine::LoadScene(int number) {
  if (!HasScene(number)) {
    log_.Write("engine: scene " + std::to_string(number) + " is not in the scene table");
    return;
  }
  pendingScene_ = number;
}

void Engine::LoadSceneNow(int number) {
  if (!HasScene(number)) {
    log_.Write("engine: scene " + std::to_string(number) + " is not in the scene table");
    return;
  }
  ApplySceneLoad(number);
}

void Engine::ApplySceneLoad(int number) {
  // Cleared first, so a LoadScene call made by a destroy callback or by the builder survives as a
  // request for a later frame end.
  pendingScene_ = -1;
  // Kept storage outlives the scene (it is bounded): the hub and the games take turns, and a
  // restart builds the same classes again.
  for (auto& slot : slots_) {
    Object* o = slot.get();
    // Marking roots is enough because MarkForDestroy descends to the children. Templates and roots
    // flagged survives_ stay.
    if (o && !o->template_ && !o->parent_ && !o->survives_) MarkForDestroy(*o);
  }
  // The old scene's destroy callbacks finish before the builder creates anything, so old and new
  // objects do not mix in lookups.
  FlushDestroyed();
  activeScene_ = number;
  time_.sceneTime = 0;
  BeginBuild();
  scenes_[number](*this);
  EndBuild();
  for (auto& s : systems_) s->SceneLoaded(*this);
}

// ---------------------------------------------------------------- app lifecycle

void Engine::Pause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  // The bound is fixed before the loop, so behaviours added by an OnPause callback are not called
  // for this change.
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->live()) b->OnPause(paused);
}

void Engine::Quit() {
  if (quitDone_) return;
  // Set before the callbacks, so an OnQuit that calls Quit again returns at once.
  quitDone_ = true;
  quitRequested_ = true;
  size_t n = behaviours_.size();
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = behaviours_[i]; b && b->live()) b->OnQuit();
}

// ---------------------------------------------------------------- the frame

void Engine::StartPending() {
  size_t n = pendingStart_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = pendingStart_[i];
    // A behaviour that is not live stays in the list and is tried again next frame, so its OnStart
    // is postponed, not lost.
    if (!b || !b->live()) continue;
    pendingStart_[i] = nullptr;
    b->started_ = true;
    b->OnStart();
  }
  // Entries added by OnStart callbacks lie beyond the fixed bound; they survive this sweep and
  // start next frame.
  std::erase(pendingStart_, nullptr);
}

void Engine::UpdateBehaviours() {
  // Behaviours added during the loop start next frame, so the bound is fixed here.
  size_t n = updaters_.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = updaters_[i];
    // A behaviour woken after this frame's start pass is not started yet, so its first OnUpdate
    // waits until OnStart has run.
    if (b && b->started_ && b->live()) b->OnUpdate();
  }
}

void Engine::RunFrame(float deltaTime) {
  inFrame_ = true;
  time_.unscaledDeltaTime = deltaTime;
  // Scaled time drives the clocks: 0.02 at a scale of 0.5 advances them by 0.01, while
  // unscaledDeltaTime keeps 0.02.
  time_.deltaTime = deltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.sceneTime += time_.deltaTime;
  ++time_.frame;

  for (auto& s : systems_) s->SampleInput(*this);                   // 1
  StartPending();                                                   // 2
  for (auto& s : systems_) s->StepPhysics(*this, time_.deltaTime);  // 3
  for (auto& s : systems_) s->DeliverUiEvents(*this);               // 4
  UpdateBehaviours();                                               // 5
  scheduler_.RunDelayedCalls(time_);                                // 6
  scheduler_.ResumeWaiting(time_);
  for (auto& s : systems_) s->DrainEvents(*this);
  for (auto& s : systems_) s->UpdateVisibility(*this);  // 7
  for (auto& s : systems_) s->Draw(*this);
  scheduler_.ResumeEndOfFrame(time_);  // 8
  FlushDestroyed();
  // Runs after the flush and outside the loops over behaviours, so the old scene can be taken down
  // without pulling entries from under an update.
  if (pendingScene_ >= 0) ApplySceneLoad(pendingScene_);
  scheduler_.Compact();
  if (emptiedSlots_) {
    emptiedSlots_ = false;
    // Nulls go only here, after the frame's loops, and slot numbers are then rewritten: in [A,
    // null, C], C moves from 2 to 1. With a stale number Unregister would miss C and leave a
    // dangling pointer in the list.
    if (std::erase(behaviours_, nullptr) > 0)
      for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->updateSlot_ = i;
    if (std::erase(updaters_, nullptr) > 0)
      for (size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updaterSlot_ = i;
  }
  inFrame_ = false;
}

}  // namespace ql
