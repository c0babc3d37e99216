#include "platform/input/input.h"

namespace ql {

void Input::QueueDown(Vec2 pixel) { queue_.push_back({Kind::Down, pixel}); }
void Input::QueueMove(Vec2 pixel) { queue_.push_back({Kind::Move, pixel}); }
void Input::QueueUp(Vec2 pixel) { queue_.push_back({Kind::Up, pixel}); }
void Input::QueueBack() { queue_.push_back({Kind::Back, {}}); }

void Input::SampleInput(Engine&) {
  // A taken gesture ends with its release frame; the next press starts the game's own.
  if (!held_) taken_ = false;
  pressed_ = released_ = back_ = false;
  delta_ = {};
  bool moved = false;
  for (const Event& e : queue_) {
    switch (e.kind) {
      case Kind::Down:
        pressed_ = held_ = true;
        taken_ = false;  // a new gesture is nobody's until the UI looks at it
        position_ = e.pixel;
        break;
      case Kind::Move:
        if (held_) {
          delta_ += e.pixel - position_;
          moved = true;
        }
        position_ = e.pixel;
        break;
      case Kind::Up:
        if (held_) delta_ += e.pixel - position_;
        released_ = held_;
        held_ = false;
        position_ = e.pixel;
        break;
      case Kind::Back:
        back_ = true;
        break;
    }
  }
  queue_.clear();
  if (pressed_)
    phase_ = TouchPhase::Began;
  else if (released_)
    phase_ = TouchPhase::Ended;
  else if (held_)
    phase_ = moved ? TouchPhase::Moved : TouchPhase::Stationary;
  else
    phase_ = TouchPhase::None;
}

}  // namespace ql
