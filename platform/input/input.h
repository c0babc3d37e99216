// The per-frame input state: the primary pointer, the first touch and the back key.
// Hosts queue raw events between frames; step 1 of the frame turns them into this frame's state.
// Positions are screen pixels with the origin at the bottom-left corner and y up.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/system.h"

namespace ql {

enum class TouchPhase { None, Began, Moved, Stationary, Ended };

class Input : public EngineSystem {
 public:
  // --- host side ---
  void QueueDown(Vec2 pixel);
  void QueueMove(Vec2 pixel);
  void QueueUp(Vec2 pixel);
  void QueueBack();

  // --- game side: valid for the whole frame ---
  // A gesture the UI took (it began on a modal panel) is not the game's: while it lasts, these
  // read as if no finger were down.
  bool pointerPressed() const { return pressed_ && !taken_; }    // went down in this frame
  bool pointerReleased() const { return released_ && !taken_; }  // went up in this frame
  bool pointerHeld() const { return held_ && !taken_; }
  Vec2 pointerPosition() const { return position_; }
  int touchCount() const { return (held_ || released_) && !taken_ ? 1 : 0; }
  TouchPhase touchPhase() const { return taken_ ? TouchPhase::None : phase_; }
  Vec2 touchDelta() const { return taken_ ? Vec2{} : delta_; }  // motion since the previous frame
  bool backPressed() const { return back_; }
  // True where the platform has a back key: the desktop and headless hosts emulate a phone.
  bool hasBackKey() const { return true; }

  // --- UI side: the pointer as sampled, whether or not a gesture was taken ---
  bool rawPressed() const { return pressed_; }
  bool rawReleased() const { return released_; }
  bool rawHeld() const { return held_; }
  // The UI takes the gesture under way (from its press to its release, both frames included).
  void TakeGesture() { taken_ = pressed_ || held_ || released_; }
  bool gestureTaken() const { return taken_; }

  void SampleInput(Engine&) override;

 private:
  enum class Kind { Down, Move, Up, Back };
  struct Event {
    Kind kind;
    Vec2 pixel;
  };
  std::vector<Event> queue_;
  bool pressed_ = false, released_ = false, held_ = false, back_ = false;
  bool taken_ = false;
  Vec2 position_{};
  Vec2 delta_{};
  TouchPhase phase_ = TouchPhase::None;
};

}  // namespace ql
