// The fade of a scored basket: its third child swells while every sprite of the basket fades
// out. The basket itself stays, transparent, until it is left behind.
#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "games/hopball/hopball_ball.h"
#include "gamekit/kept_storage.h"
#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"

namespace quillop {

namespace {

constexpr float kSwellStep = 0.01f;
constexpr float kFadeStep = 0.05f;
constexpr float kFadeEnd = -0.05f;
constexpr float kStepSeconds = 0.005f;
constexpr size_t kSwellingChild = 2;

// The sprites of an object and of every active object under it.
void CollectSprites(ql::Object& o, std::vector<ql::Ref<ql::SpriteRenderer>>& out) {
  for (const auto& c : o.components())
    if (auto* sprite = dynamic_cast<ql::SpriteRenderer*>(c.get())) out.emplace_back(sprite);
  for (size_t i = 0; i < o.childCount(); ++i)
    if (ql::Object* child = o.child(i); child->activeInHierarchy()) CollectSprites(*child, out);
}

}  // namespace

ql::Routine Hopball::FadeBasket(ql::ObjectRef basket) {
  ql::Object* scored = basket.get();
  if (!scored) co_return;
  ql::ObjectRef swelling = scored->child(kSwellingChild);
  if (ql::Object* s = swelling.get()) temp = {s->localScale().x, s->localScale().y};
  // A basket's few sprites live in the routine's own frame; only a larger one takes a list.
  sprites_.clear();
  KeptList<&Hopball::sprites_>::Take(*this);
  CollectSprites(*scored, sprites_);
  std::array<ql::Ref<ql::SpriteRenderer>, 16> few;
  std::vector<ql::Ref<ql::SpriteRenderer>> many;
  if (sprites_.size() > few.size()) many = sprites_;
  std::copy_n(sprites_.begin(), std::min(sprites_.size(), few.size()), few.begin());
  const std::span<const ql::Ref<ql::SpriteRenderer>> sprites =
      many.empty() ? std::span<const ql::Ref<ql::SpriteRenderer>>(few.data(), sprites_.size()) : many;
  float f = 1;
  while (basket) {  // a revival may remove the basket while it fades
    temp += {kSwellStep, kSwellStep};
    if (ql::Object* s = swelling.get()) s->SetLocalScale({temp.x, temp.y, 0});
    for (const auto& ref : sprites)
      if (ql::SpriteRenderer* sprite = ref.get()) sprite->materialColor.a = f;
    co_await ql::WaitSeconds{kStepSeconds};
    f -= kFadeStep;
    if (f < kFadeEnd) break;
  }
}

}  // namespace quillop
