/*
 * Plays a keyframe clip on its object: Play resets the clock, OnUpdate moves it through Advance,
 * and Advance first fires the events passed and then poses the object with Sample. An event's
 * operation may call Play or Stop on this same animator, so both change state_.serial and
 * FireEvents compares it after each event; once it differs, Advance returns and leaves time and
 * pose as the operation set them.
 */
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace ql {

namespace {
template <class T>
T Lerp(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
}  // namespace

void Animator::OnStart() {
  if (playOnStart) Play();
}

void Animator::Play() {
  state_.time = 0;
  state_.playing = true;
  state_.atPassStart = true;
  ++state_.serial;
  Sample(0);
}

void Animator::Stop() {
  state_.playing = false;
  ++state_.serial;
}

void Animator::OnUpdate() {
  // A negative speed counts as 0, so playback holds still and does not run backwards.
  if (state_.playing) Advance(engine().time().deltaTime * std::max(speed, 0.0f));
}

void Animator::Advance(float seconds) {
  float len = length();
  if (len <= 0) {
    // A single key (or none) is a pose, not a clip.
    Sample(0);
    state_.playing = false;
    return;
  }
  unsigned serial = state_.serial;
  float from = state_.time, to = state_.time + seconds;
  bool includeFrom = state_.atPassStart;
  state_.atPassStart = false;
  // Each turn covers one pass. With length 1, time 0.9 and a step of 0.3, the first fires events
  // in (0.9, 1], then to becomes 0.2 and the second fires those in [0, 0.2].
  for (int pass = 0;; ++pass) {
    if (to < len) {
      // Time is set before the events fire, so an operation that reads time() sees the new
      // position and one that calls Play has its reset kept.
      state_.time = to;
      if (!FireEvents(from, to, includeFrom)) return;
      break;
    }
    state_.time = len;
    if (!FireEvents(from, len, includeFrom)) return;
    if (!loop) {
      state_.playing = false;
      break;
    }
    to -= len;
    from = 0;
    includeFrom = true;
    state_.time = to;
    if (pass + 1 >= kMaxPassesPerFrame) {
      state_.time = std::fmod(to, len);
      break;
    }
  }
  if (serial == state_.serial) Sample(state_.time);
}

bool Animator::FireEvents(float from, float to, bool includeFrom) {
  if (!fireEvents) return true;
  size_t n = std::min(eventTimes.size(), eventNames.size());
  unsigned serial = state_.serial;
  for (size_t i = 0; i < n; ++i) {
    float t = eventTimes[i];
    if (t > to || t < from || (t == from && !includeFrom)) continue;
    bool handled = false;
    Object& o = object();
    for (size_t c = 0; c < o.components().size() && !handled; ++c) {
      Behaviour* b = o.component(c);
      if (b->live()) handled = b->CallOperation(eventNames[i]);
    }
    if (!handled && !state_.warnedMissingEvent) {
      state_.warnedMissingEvent = true;
      engine().log().Write("Animator on \"" + o.name() + "\": no behaviour on the object has the operation \"" +
                           eventNames[i] + "\"");
    }
    if (serial != state_.serial || !live()) return false;
  }
  return true;
}

void Animator::Sample(float t) {
  size_t keys = keyTimes.size();
  if (keys == 0 || !attached()) return;
  size_t k = 0;
  float f = 0;
  if (t >= keyTimes.back()) {
    k = keys - 1;
  } else if (t > keyTimes[0]) {
    // The last key at or before t. With keys at 0, 1 and 3 and t = 2, k is 1, span is 2 and f is
    // 0.5.
    k = static_cast<size_t>(std::upper_bound(keyTimes.begin(), keyTimes.end(), t) - keyTimes.begin()) - 1;
    float span = keyTimes[k + 1] - keyTimes[k];
    f = span > 0 ? (t - keyTimes[k]) / span : 0;
  }
  size_t k1 = std::min(k + 1, keys - 1);
  Object& o = object();
  if (positions.size() == keys) o.SetLocalPosition(Lerp(positions[k], positions[k1], f));
  if (scales.size() == keys) o.SetLocalScale(Lerp(scales[k], scales[k1], f));
  // Each angle is blended as a plain number: halfway from 350 to 10 is 180, not 0.
  if (rotations.size() == keys) o.SetLocalEulerAngles(Lerp(rotations[k], rotations[k1], f));
  if (alphas.size() == keys) SetAlpha(Lerp(alphas[k], alphas[k1], f));
}

void Animator::SetAlpha(float a) {
  Object& o = object();
  if (auto* g = o.Get<CanvasGroup>())
    g->alpha = a;
  else if (auto* s = o.Get<SpriteRenderer>())
    s->color.a = a;
  else if (auto* i = o.Get<Image>())
    i->color.a = a;
  else if (auto* l = o.Get<Label>())
    l->color.a = a;
}

}  // namespace ql
