// A scene or template file as the app itself would load it: the app's own runtime, with every
// shell, round and game class registered as app/ does and every template of the real assets in
// the engine, builds the file as a scene and a seeded player plays it for a few hundred frames
// (taps, drags, presses of its controls, adverts), so the game code meets what it reads.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_definition.h"
#include "platform/data/scene_file.h"
#include "platform/host/runtime.h"
#include "platform/host/soak_player.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Beyond the table's numbers: the app reloads it as its own when a control asks for that.
constexpr int kFuzzScene = 12;
constexpr double kSeconds = 5;  // 300 frames

struct App {
  std::string dataDir;
  std::unique_ptr<ql::Runtime> runtime;

  ~App() {
    runtime.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  App() {
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/ql-fuzz-app-XXXXXX";
    if (!mkdtemp(pattern.data())) std::abort();
    dataDir = pattern;
    Start();
  }

  // A new run of the app, as after a quit: the store and notifications carry over.
  void Start() {
    runtime.reset();  // first: it holds the folder's lock
    ql::RuntimeConfig config;
    config.assetsDir = QL_FUZZ_ASSETS;
    config.dataDir = dataDir;
    config.seed = 1;
    runtime = std::make_unique<ql::Runtime>(config);
    std::string error;
    if (!runtime->Init(quillop::MakeApp(), &error)) {
      std::fprintf(stderr, "fuzz_app: the app does not start: %s\n", error.c_str());
      std::abort();
    }
    runtime->Launch();
    // Every scene once, so that every template is in the engine as a full run would have it.
    ql::Engine& e = runtime->engine();
    for (int n = 1; n < kFuzzScene; ++n)
      if (e.HasScene(n)) e.LoadSceneNow(n);
    e.log().Clear();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One app for the run, as one player plays many scenes; ended at exit like a real one, so what
  // its engine keeps for reuse goes back before the leak check looks.
  static App theApp;
  App* app = &theApp;
  auto file = ql::fuzz::ParseFuzzedScene(data, size);
  if (!file) return 0;
  ql::Engine& e = app->runtime->engine();
  // The app refuses a file that names a template it has no file for; it never builds one.
  for (const std::string& name : file->templates)
    if (!e.FindTemplate(name)) {
      if (std::getenv("QL_FUZZ_VERBOSE")) std::fprintf(stderr, "fuzz.json: no template \"%s\"\n", name.c_str());
      return 0;
    }
  for (ql::ObjectDesc& o : file->objects) o.survives = false;  // nothing piles up across inputs
  e.random().Seed(1);
  e.RegisterScene(kFuzzScene, [scene = std::move(*file)](ql::Engine& engine) { ql::BuildScene(engine, scene); });
  e.LoadSceneNow(kFuzzScene);  // built afresh even when the last input's scene is still the active one
  const ql::SoakReport played = ql::SoakPlayer(*app->runtime, 1).Play(kFuzzScene, kSeconds);
  if (std::getenv("QL_FUZZ_VERBOSE"))
    std::fprintf(stderr, "played %lld frames, %d presses, at most %zu objects\n", played.frames, played.controlPresses,
                 played.maxObjects);
  for (std::string_view line : e.log().lines()) ql::fuzz::CheckOneShortLine(line, 8 * ql::Log::kMaxLineBytes);
  e.log().Clear();
  // The file quit the app (the back key in a hub) or left it stopped: the next input gets a new run.
  if (app->runtime->finished()) app->Start();
  return 0;
}
