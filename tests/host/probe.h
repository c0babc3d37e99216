// A behaviour for driving the script driver: fields of every kind, operations and pointer records.
#pragma once

#include "platform/core/core.h"
#include "platform/data/class_registry.h"
#include "platform/input/input.h"

namespace ql::test {

// Scripts reach it by the names given in Describe. Input and pauses are turned into counters,
// which a script can compare after the frames it ran.
class Probe : public BehaviourOf<Probe> {
 public:
  int32_t hits = 0;
  float speed = 0;
  bool flag = false;
  std::string word = "hello";
  Vec2 lastPress;
  Vec2 lastDelta;
  int32_t presses = 0, releases = 0, backs = 0, pauses = 0, quits = 0;
  std::vector<int32_t> list = {4, 5};
  ObjectRef target;
  TemplateRef spawn;
  static int32_t shared;

  void Hit() { ++hits; }
  // The template is dereferenced here, so spawn must be set before the call.
  void Spawn() { engine().Instantiate(*spawn.get(), {0, 0, 0}); }
  // The scene changes on the next frame, not within the call.
  void Next() { engine().LoadScene(1); }
  void Leave() { engine().RequestQuit(); }
  void Shout() { engine().log().Write("probe: shouted " + word); }
  void OnUpdate() override {
    Input* in = engine().System<Input>();
    if (in->pointerPressed()) {
      ++presses;
      lastPress = in->pointerPosition();
    }
    if (in->pointerReleased()) ++releases;
    // lastDelta changes in frames where the touch moved and otherwise keeps its last value, so a
    // script can read it later.
    if (in->touchPhase() == TouchPhase::Moved) lastDelta = in->touchDelta();
    if (in->backPressed()) ++backs;
  }
  // Resuming arrives here with false and adds nothing: a pause and a resume give 1.
  void OnPause(bool p) override { pauses += p ? 1 : 0; }
  void OnQuit() override { ++quits; }

  // A script finds a member by the text given here. A name that is not registered ends the script
  // with an error, so a new member meant for scripts must be added.
  static void Describe(ClassBuilder<Probe>& c) {
    c.Field("hits", &Probe::hits)
        .Field("speed", &Probe::speed)
        .Field("flag", &Probe::flag)
        .Field("word", &Probe::word)
        .Field("lastPress", &Probe::lastPress)
        .Field("lastDelta", &Probe::lastDelta)
        .Field("presses", &Probe::presses)
        .Field("releases", &Probe::releases)
        .Field("backs", &Probe::backs)
        .Field("pauses", &Probe::pauses)
        .Field("quits", &Probe::quits)
        .Field("list", &Probe::list)
        .Field("target", &Probe::target)
        .Field("spawn", &Probe::spawn)
        .Static("shared", &Probe::shared)
        .Op<&Probe::Hit>("Hit")
        .Op<&Probe::Spawn>("Spawn")
        .Op<&Probe::Next>("Next")
        .Op<&Probe::Leave>("Leave")
        .Op<&Probe::Shout>("Shout");
  }
};
inline int32_t Probe::shared = 0;

}  // namespace ql::test
