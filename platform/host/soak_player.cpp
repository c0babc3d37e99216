/*
 * Feeds random input to a running app and tallies what happens, one simulated frame at a time.
 * Play loops: it reopens the scene if a control left it, lets Act queue input, then has Frame run
 * the app so that the input is taken in. The touch in held_, x_ and y_ lasts across frames, while
 * report_ starts afresh with every Play.
 */
#include "platform/host/soak_player.h"

#include <algorithm>
#include <vector>

#include "platform/core/heap_count.h"
#include "platform/host/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace ql {

namespace {
constexpr float kFrame = 1.0f / 60;
// Controls that leave the scene are still pressed now and then: coming back is part of the soak.
constexpr float kPressChance = 0.02f;
constexpr float kTouchChance = 0.05f;
}  // namespace

SoakPlayer::SoakPlayer(Runtime& runtime, uint64_t seed) : rt_(runtime), random_(seed ^ 0x50a4c0ffeeULL) {}

bool SoakPlayer::PressRandomControl() {
  Engine& e = rt_.engine();
  UiSystem* ui = e.System<UiSystem>();
  if (!ui) return false;
  std::vector<std::string> bindings;
  e.ForEachOfType(typeid(Button), [&](Behaviour& b) {
    auto& button = static_cast<Button&>(b);
    if (button.action == "call" && !button.operation.empty())
      bindings.push_back(button.operation);
    else if (Object* t = button.target.get())
      bindings.push_back(button.action + ":" + t->name());
  });
  if (bindings.empty()) return false;
  // The index stays inside the list only because the integer Range leaves out its upper bound: 3
  // bindings must give 0 to 2.
  const std::string& pick = bindings[static_cast<size_t>(random_.Range(0, static_cast<int32_t>(bindings.size())))];
  auto at = ui->FindControlCenter(e, pick);
  if (!at) return false;
  // Press and release go into separate frames, so the app sees the control held before it is let
  // go. Play adds its own frame afterwards, so a press costs three and the run can end up to two
  // past its total.
  rt_.input().QueueDown(*at);
  Frame();
  rt_.input().QueueUp(*at);
  Frame();
  report_.frames += 2;
  ++report_.controlPresses;
  return true;
}

void SoakPlayer::Act() {
  LocalAdNetwork& ads = rt_.ads();
  if (ads.fullScreenShowing()) {
    // A player watches most adverts to the end and closes some early.
    if (random_.Unit() < 0.05f) {
      if (random_.Unit() < 0.7f ? ads.UserWatch() : ads.UserClose()) ++report_.adverts;
    }
    return;
  }
  const Screen& screen = rt_.screen();
  float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  Input& in = rt_.input();
  if (held_) {
    // Tested every frame, so a touch lasts about 25 frames on average. Drags are sideways only: y_
    // keeps its value from the press.
    if (random_.Unit() < 0.04f) {
      in.QueueUp({x_, y_});
      held_ = false;
    } else if (random_.Unit() < 0.5f) {
      x_ = std::clamp(x_ + random_.Range(-0.06f, 0.06f) * w, 0.0f, w - 1);
      in.QueueMove({x_, y_});
    }
  } else if (random_.Unit() < kPressChance) {
    PressRandomControl();
  } else if (random_.Unit() < kTouchChance) {
    x_ = random_.Range(0.0f, w - 1);
    y_ = random_.Range(0.0f, h - 1);
    in.QueueDown({x_, y_});
    held_ = true;
  }
}

void SoakPlayer::Frame() {
  long long before = HeapAllocations();
  rt_.Frame(kFrame);
  if (HeapCounted()) report_.allocations += HeapAllocations() - before;
}

SoakReport SoakPlayer::Play(int scene, double seconds) {
  Engine& e = rt_.engine();
  report_ = {};
  // Counting must start from 0, because the default of -1 means "not counted" and would skew the
  // sum.
  if (HeapCounted()) report_.allocations = 0;
  long long total = static_cast<long long>(seconds * 60);
  if (e.activeScene() != scene) {
    e.LoadScene(scene);
    // This opening frame bypasses Frame(), so its allocations and the frame itself stay out of the
    // report.
    rt_.Frame(kFrame);
  }
  while (report_.frames < total && !rt_.finished()) {
    // A load already pending is left alone; otherwise each frame spent waiting would request and
    // count another.
    if (e.activeScene() != scene && e.pendingScene() < 0) {
      e.LoadScene(scene);
      ++report_.sceneLoads;
    }
    Act();
    Frame();
    ++report_.frames;
    report_.maxObjects = std::max(report_.maxObjects, e.objectCount());
  }
  if (held_) {
    rt_.input().QueueUp({x_, y_});
    held_ = false;
  }
  return report_;
}

}  // namespace ql
