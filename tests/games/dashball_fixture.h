// Scene 5 opened in the real app, with handles on its four game objects and a few helpers.
#pragma once

#include "game_fixture.h"
#include "games/dashball/dashball.h"
#include "platform/device/device.h"
#include "shell/music_vibrate.h"

namespace quillop::test {

class DashballTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(5);
    Grab();
  }
  void Grab() {
    ball = engine().FindFirst<dashball>();
    cam = engine().FindFirst<dashcam>();
    ground = engine().FindFirst<Groundmanager>();
    spawner = engine().FindFirst<obstaclespown>();
    ASSERT_TRUE(ball && cam && ground && spawner);
  }
  // Runs frames until the strip has risen; returns the scene time it took.
  float UntilReady() {
    for (int i = 0; i < 500 && !ground->finishmoveground; ++i) Frames(1);
    EXPECT_TRUE(ground->finishmoveground);
    return static_cast<float>(engine().time().sceneTime);
  }
  // No spawns from now on, and nothing left on the field.
  void QuietField() {
    spawner->StopRoutine(obstaclespown::kSpawnRoutine);
    std::vector<ql::Object*> found;
    for (const char* tag : {"obstacles", "coin"}) {
      engine().FindAllWithTag(tag, found);
      for (ql::Object* o : found) engine().Destroy(*o);
    }
    Frames(1);
  }
  void Tap() {
    PressFrame();
    Release();
  }
  // Sets a field by its registered name, as a scene file would.
  void SetField(ql::Behaviour& b, const char* field, ql::Value v) {
    const ql::ClassInfo* info = ql::ClassRegistry::Global().FindOf(b);
    ASSERT_NE(info, nullptr);
    const ql::FieldInfo* f = info->FindField(field);
    ASSERT_NE(f, nullptr) << field;
    f->set(&b, 0, v);
  }
  ql::Object& Place(const char* name, ql::Vec3 at) { return engine().Instantiate(*Template(name), at); }
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*player) { return (MusicVibrate::Instance->*player)->playCount(); }
  int Vibrations() { return ql::DeviceOf(engine())->vibrationCount(); }
  ql::Vec3 BallAt() { return ball->object().position(); }

  dashball* ball = nullptr;
  dashcam* cam = nullptr;
  Groundmanager* ground = nullptr;
  obstaclespown* spawner = nullptr;
};

}  // namespace quillop::test
