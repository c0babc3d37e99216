// A behaviour that writes every hook it receives into a shared journal, for order tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"

namespace ql::test {

using Journal = std::vector<std::string>;

class Recorder : public BehaviourOf<Recorder> {
 public:
  Recorder() = default;
  Recorder(Journal* j, std::string label) : journal(j), label(std::move(label)) {}
  // May be null, in which case Note writes nothing; a default-constructed recorder relies on this.
  // The journal is borrowed, so it must be alive whenever a hook runs.
  Journal* journal = nullptr;
  std::string label;
  // Called after the hook's own journal entry, so whatever the callback sets off is written behind
  // it.
  std::function<void(Recorder&)> onStart, onUpdate;

  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override {
    Note("start");
    if (onStart) onStart(*this);
  }
  void OnUpdate() override {
    Note("update");
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnPause(bool p) override { Note(p ? "pause" : "resume"); }
  void OnQuit() override { Note("quit"); }
  void Note(const std::string& what) {
    if (journal) journal->push_back(label + ":" + what);
  }
};

// The label is both the object's name and the journal prefix, so FindByName("game") and an entry
// such as "game:enable" mean the same recorder.
inline Recorder& AddRecorder(Engine& e, Journal& j, const std::string& label, Object* parent = nullptr) {
  return e.CreateObject(label, parent).Add<Recorder>(&j, label);
}

inline void RunFrames(Engine& e, int frames, float dt = 1.0f / 60) {
  for (int i = 0; i < frames; ++i) e.RunFrame(dt);
}

}  // namespace ql::test
