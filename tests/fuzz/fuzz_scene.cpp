// Scene and template files: read, and when they read, built and played for a moment with every
// platform system, physics included, as a soak would. The game classes are left out: this
// target holds the platform to its word.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/audio.h"
#include "platform/data/scene_file.h"
#include "platform/host/runtime.h"
#include "platform/input/input.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics3d/physics3d.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

struct World {
  ql::Engine engine;
  ql::Screen screen;
  ql::Input* input = nullptr;
  World() {
    ql::RegisterPlatformClasses(ql::ClassRegistry::Global());
    screen.Resize(1080, 2340);
    input = &engine.AddSystem(std::make_unique<ql::Input>());
    engine.AddSystem(std::make_unique<ql::Physics2D>());
    engine.AddSystem(std::make_unique<ql::Physics3D>());
    engine.AddSystem(std::make_unique<ql::UiSystem>(screen));
    engine.AddSystem(std::make_unique<ql::Renderer>(screen));  // no target: visibility only
    engine.AddSystem(std::make_unique<ql::AudioSystem>(std::make_unique<ql::SilentBackend>(), engine.log()));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World* world = new World;  // one world for the run, as one app runs many scenes
  auto file = ql::fuzz::ParseFuzzedScene(data, size);
  if (!file) return 0;
  for (ql::ObjectDesc& o : file->objects) o.survives = false;  // nothing piles up across inputs
  ql::Engine& e = world->engine;
  e.random().Seed(1);
  e.RegisterScene(1, [&](ql::Engine& engine) { ql::BuildScene(engine, *file); });
  e.LoadSceneNow(1);
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 5) world->input->QueueDown({540, 1170});
    if (frame == 7) world->input->QueueUp({540, 1170});
    e.RunFrame(1.0f / 60);
  }
  for (std::string_view line : e.log().lines()) ql::fuzz::CheckOneShortLine(line, 8 * ql::Log::kMaxLineBytes);
  e.log().Clear();
  return 0;
}
