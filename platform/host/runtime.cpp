#include "platform/host/runtime.h"

#include <cstdio>

#include "platform/audio/audio.h"

namespace ql {

std::string DefaultAssetsDir() {
#ifdef QL_DEFAULT_ASSETS
  return QL_DEFAULT_ASSETS;
#else
  return "assets";
#endif
}

void RegisterPlatformClasses(ClassRegistry& registry) { RegisterAudioClasses(registry); }

Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)), engine_(std::make_unique<Engine>()) {}

Runtime::~Runtime() {
  // Objects go before the services they may point at.
  engine_.reset();
}

bool Runtime::Init(const AppDefinition& app, std::string* error) {
  Engine& e = *engine_;
  e.random().Seed(config_.seed);
  if (config_.echoLog) e.log().SetSink([](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });

  ClassRegistry& registry = ClassRegistry::Global();
  RegisterPlatformClasses(registry);
  if (app.registerClasses) app.registerClasses(registry);

  assets_ = std::make_unique<AssetLibrary>(config_.assetsDir, registry);
  if (!assets_->Load(error)) return false;
  if (!assets_->Scene(0)) {
    *error = config_.assetsDir + "/scenes/table.json: there is no scene 0 to start with";
    return false;
  }

  prefs_ = PrefsStore::Open(config_.dataDir + "/prefs.db", [&e](const std::string& line) { e.log().Write(line); });
  e.SetService<PrefsStore>(prefs_.get());

  input_ = &e.AddSystem(std::make_unique<Input>());
  if (config_.headless) {
    auto device = std::make_unique<HeadlessDevice>(e.log());
    headlessDevice_ = device.get();
    device_ = &e.AddSystem<Device>(std::move(device));
  } else {
    device_ = &e.AddSystem<Device>(std::make_unique<DesktopDevice>(e.log()));
  }

  if (config_.headless)
    e.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentBackend>(), e.log()));
  else
    e.AddSystem(std::make_unique<AudioSystem>(std::make_unique<MixerBackend>(e.log()), e.log()));

  if (app.install) app.install(*this);
  assets_->Install(e);
  return true;
}

void Runtime::Launch() {
  if (launched_) return;
  launched_ = true;
  engine_->LoadSceneNow(0);
}

void Runtime::Frame(float deltaTime) {
  if (finished_) return;
  engine_->RunFrame(deltaTime);
  if (headlessDevice_) headlessDevice_->Advance(deltaTime);  // the clock follows simulated time
  if (engine_->quitRequested()) {
    engine_->Quit();
    finished_ = true;
  }
}

}  // namespace ql
