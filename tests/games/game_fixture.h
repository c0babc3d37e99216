// The real app, headless, on the real assets, opened at one game's scene. Frames are one physics
// step long (0.02 s), so every frame steps the world exactly once.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/app_definition.h"
#include "platform/host/runtime.h"

namespace quillop::test {

inline constexpr float kStep = 0.02f;

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("ql-games-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    ql::RuntimeConfig config;
    config.assetsDir = QL_ASSETS;
    config.dataDir = dir_.string();
    rt_ = std::make_unique<ql::Runtime>(config);
    std::string error;
    ASSERT_TRUE(rt_->Init(MakeApp(), &error)) << error;
    rt_->Launch();
    Frames(1);
  }
  void TearDown() override {
    rt_.reset();
    std::filesystem::remove_all(dir_);
  }

  ql::Engine& engine() { return rt_->engine(); }
  ql::Input& input() { return rt_->input(); }
  ql::PrefsStore& prefs() { return rt_->prefs(); }
  ql::Screen& screen() { return rt_->screen(); }
  ql::LocalAdNetwork& ads() { return rt_->ads(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt_->Frame(kStep);
  }
  // Loads the scene and runs the frame in which its objects start.
  void Open(int scene) {
    engine().LoadScene(scene);
    Frames(2);
    ASSERT_EQ(engine().activeScene(), scene);
  }
  // The frame in which the pointer goes down; the release follows in the next frame.
  void PressFrame() {
    input().QueueDown(kPlayPixel);
    Frames(1);
  }
  void Release() {
    input().QueueUp(kPlayPixel);
    Frames(1);
  }
  ql::Object* Template(const char* name) { return engine().FindTemplate(name); }
  size_t Tagged(const char* tag) { return engine().CountWithTag(tag); }

  static constexpr ql::Vec2 kPlayPixel{540, 300};  // below every panel and control

 private:
  std::filesystem::path dir_;
  std::unique_ptr<ql::Runtime> rt_;
};

}  // namespace quillop::test
