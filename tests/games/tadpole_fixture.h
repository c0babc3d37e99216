// The Tadpole scene opened headless, with helpers to put the pointer, the tadpole and hazards
// where a test wants them.
#pragma once

#include <vector>

#include "game_fixture.h"
#include "games/tadpole/tadpole.h"
#include "platform/physics2d/physics2d.h"
#include "platform/render/camera.h"
#include "shell/music_vibrate.h"

namespace quillop::test {

class TadpoleScene : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(10);
    tad = engine().FindFirst<Tadpole>();
    spawner = tadobstspawner::instance;
    ASSERT_NE(tad, nullptr);
    ASSERT_NE(spawner, nullptr);
  }
  // The pointer (not pressed) over a world point.
  void PointAt(ql::Vec3 world) {
    ql::Vec3 px = ql::Camera::Main(engine())->WorldToScreenPoint(world);
    input().QueueMove({px.x, px.y});
  }
  // The tadpole held still at `at` (its speed 0), pointer and all.
  void Hold(ql::Vec3 at) {
    tad->speed = 0;
    tad->object().SetPosition(at);
  }
  // Hazards pass through the tadpole without ending the round.
  void Untouchable() { tad->object().Get<ql::CircleCollider2D>()->SetEnabled(false); }
  // The round running without its hazards: only what a test starts itself comes.
  void RunBare() { tad->gameover = false; }
  ql::Object& Place(const char* templateName, ql::Vec3 at) { return engine().Instantiate(*Template(templateName), at); }
  template <class T>
  size_t Count() {
    return engine().CountOfType(typeid(T));
  }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    engine().FindAll(out);
    return out;
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kStep + 0.5f)); }
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*player) { return (MusicVibrate::Instance->*player)->playCount(); }

  Tadpole* tad = nullptr;
  tadobstspawner* spawner = nullptr;
};

}  // namespace quillop::test
