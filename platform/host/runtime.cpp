/*
 * Builds one running app and drives it through its life: Init, Launch, then Frame until it is
 * finished. Init locks the data folder, reads the data, opens the store and adds systems to the
 * engine in the order they run; the engine owns those systems, while the Runtime owns the services
 * and registers them by pointer. Script hooks look into the same objects whenever a script asks. A
 * quit and a data failure both set finished_, after which Frame does nothing. The asset check uses
 * the same class registration and loaders with no engine or store.
 */
#include "platform/host/runtime.h"

#include <algorithm>
#include <cstdio>

#include "platform/audio/audio.h"
#include "platform/host/ad_overlay.h"
#include "platform/host/soak_player.h"
#include "platform/physics2d/physics2d.h"
#include "platform/physics3d/physics3d.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"

namespace ql {

std::string DefaultAssetsDir() {
#ifdef QL_DEFAULT_ASSETS
  return QL_DEFAULT_ASSETS;
#else
  return "assets";
#endif
}

std::string StorePath(const std::string& dataDir) { return dataDir + "/prefs.db"; }

void RegisterPlatformClasses(ClassRegistry& registry) {
  RegisterAudioClasses(registry);
  RegisterPhysics2DClasses(registry);
  RegisterPhysics3DClasses(registry);
  RegisterRenderClasses(registry);
  RegisterUiClasses(registry);
}

// Both Init and CheckAssets call this before they make an AssetLibrary, which is given the same
// global registry. An app without classes of its own may leave the function empty.
void RegisterClasses(const AppDefinition& app) {
  ClassRegistry& registry = ClassRegistry::Global();
  RegisterPlatformClasses(registry);
  if (app.registerClasses) app.registerClasses(registry);
}

// The summary is written only after both the library and the settings have loaded; on failure it
// is left untouched and the loader's error stands.
bool CheckAssets(const std::string& assetsDir, const AppDefinition& app, std::string* summary, std::string* error) {
  RegisterClasses(app);
  AssetLibrary assets(assetsDir, ClassRegistry::Global());
  if (!assets.LoadAll(error)) return false;
  AppSettings settings;
  if (!settings.Load(assetsDir + "/settings.json", {}, error)) return false;
  *summary = assetsDir + ": " + std::to_string(assets.scenes().size()) + " scenes, " +
             std::to_string(assets.templateCount()) + " templates and the settings read and checked";
  return true;
}

// The engine exists from here on, but the input, device, store and other pointers are set by Init,
// so their accessors must wait until it has succeeded.
Runtime::Runtime(RuntimeConfig config) : config_(std::move(config)), engine_(std::make_unique<Engine>()) {}

// Members are destroyed in reverse order of declaration, which would take the store, bridge and
// notifications away before the engine that holds pointers to them. The explicit resets turn that
// round. The lock sits in config_, the first member, so this Runtime lets go of it last.
Runtime::~Runtime() {
  // Objects go before the services they may point at, and the picture's target last.
  engine_.reset();
  headlessTarget_.reset();
}

// Each failing step returns at once and leaves what was built so far to the destructor. A host
// must not go on to Launch after false.
bool Runtime::Init(const AppDefinition& app, std::string* error) {
  Engine& e = *engine_;
  e.random().Seed(config_.seed);
  if (config_.echoLog)
    e.log().SetSink(
        [](std::string_view line) { std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data()); });

  // First: a second instance on this folder stops before it reads or writes anything.
  if (!config_.dataLock) {
    config_.dataLock = FolderLock::Take(config_.dataDir, error);
    if (!config_.dataLock) return false;
  }
  const std::string storePath = StorePath(config_.dataDir);
  if (!config_.dataLock->TakeFile(storePath, error)) return false;

  RegisterClasses(app);
  // The boot scene only: the others are read when first loaded (--check-assets reads them all).
  assets_ = std::make_unique<AssetLibrary>(config_.assetsDir, ClassRegistry::Global());
  if (!assets_->Load(error)) return false;
  if (!assets_->Scene(0)) {
    *error = config_.assetsDir + "/scenes/table.json: there is no scene 0 to start with";
    return false;
  }

  if (!settings_.Load(config_.assetsDir + "/settings.json", {}, error)) return false;
  e.SetService<AppSettings>(&settings_);

  prefs_ = PrefsStore::Open(storePath, [&e](const std::string& line) { e.log().Write(line); });
  // A store made, set aside or rebuilt just now is a new file: it is taken too.
  if (!config_.dataLock->TakeFile(storePath, error)) return false;
  e.SetService<PrefsStore>(prefs_.get());

  // The ad network does not exist yet, so this call sizes only the screen; the network gets the
  // same size through its options below.
  SetScreenSize(config_.width, config_.height);
  // Systems run in this order within each step of the frame.
  input_ = &e.AddSystem(std::make_unique<Input>());
  if (config_.headless) {
    auto device = std::make_unique<HeadlessDevice>(e.log());
    // The plain pointer is taken before ownership moves to the engine. It stays null in windowed
    // runs, and Frame uses that to tell whether there is a clock to advance.
    headlessDevice_ = device.get();
    device_ = &e.AddSystem<Device>(std::move(device));
  } else {
    device_ = &e.AddSystem<Device>(config_.makeDevice ? config_.makeDevice(e.log())
                                                      : std::make_unique<DesktopDevice>(e.log()));
  }

  e.AddSystem(std::make_unique<Physics2D>());
  e.AddSystem(std::make_unique<Physics3D>());
  e.AddSystem(std::make_unique<UiSystem>(screen_));
  renderer_ = &e.AddSystem(std::make_unique<Renderer>(screen_));
  if (config_.headless) {
    // The picture is drawn only when a script asks for it; visibility runs every frame regardless.
    headlessTarget_ = std::make_unique<HeadlessTarget>(config_.width, config_.height);
    // A target that could not be made does not stop the start: the renderer gets null, and
    // Screenshot reports the target's error when a picture is asked for.
    renderer_->SetTarget(headlessTarget_->ok() ? headlessTarget_->renderer() : nullptr);
    renderer_->drawEveryFrame = false;
  } else {
    renderer_->SetTarget(config_.desktopRenderer);
  }
  AdNetworkOptions adOptions;
  adOptions.mode = config_.headless ? AdNetworkMode::Headless : AdNetworkMode::Desktop;
  adOptions.seed = config_.seed;
  adOptions.screenWidth = config_.width;
  adOptions.screenHeight = config_.height;
  // The engine owns the network as a system and also offers it as the AdsSdk service; ads_ is a
  // third view of that one object.
  ads_ = &e.AddSystem(std::make_unique<LocalAdNetwork>(e.log(), adOptions));
  e.SetService<AdsSdk>(ads_);
  notifications_ = std::make_unique<FileNotifications>(config_.dataDir, e.log());
  e.SetService<LocalNotifications>(notifications_.get());
  bridge_ = std::make_unique<DesktopBridge>(e.log(), config_.clipboard);
  e.SetService<RuntimeBridge>(bridge_.get());
  if (config_.headless)
    e.AddSystem(std::make_unique<AudioSystem>(std::make_unique<SilentBackend>(), e.log()));
  else
    e.AddSystem(std::make_unique<AudioSystem>(std::make_unique<MixerBackend>(e.log()), e.log()));

  // The platform's script hooks are in place before the app installs its own, and by now every
  // object they reach has been made.
  AddPlatformScriptHooks();
  if (app.install && !app.install(*this, error)) return false;
  assets_->Install(e);
  return true;
}

// The safe area is cut afresh from the configured one on each call, so a window that shrinks and
// grows again gets it back in full. An area at y 100 and 2200 high on a screen 2000 high is cut to
// 1900. One that starts past the edge has no size left and is not applied.
void Runtime::SetScreenSize(int width, int height) {
  screen_.Resize(width, height);
  if (ads_) ads_->SetScreenSize(width, height);
  if (config_.safeArea) {
    const SafeAreaRect& a = *config_.safeArea;
    Rect r{static_cast<float>(a.x), static_cast<float>(a.y), static_cast<float>(a.w), static_cast<float>(a.h)};
    r.width = std::min(r.width, static_cast<float>(width) - r.x);
    r.height = std::min(r.height, static_cast<float>(height) - r.y);
    if (r.width > 0 && r.height > 0) screen_.SetSafeArea(r);
  }
}

bool Runtime::Screenshot(const std::string& path, std::string* error) {
  if (!headlessTarget_ || !headlessTarget_->ok()) {
    *error = "no off-screen picture to save" + (headlessTarget_ ? ": " + headlessTarget_->error() : std::string());
    return false;
  }
  // Headless frames do not draw by themselves, so the picture has to be rendered now, before the
  // advert overlay goes on top and the file is written.
  renderer_->RenderNow(*engine_);
  // What a player sees: the banner and a showing advert lie over the app.
  DrawAdOverlay(headlessTarget_->renderer(), *ads_, screen_.height());
  return headlessTarget_->SavePng(path, error);
}

// The lambdas hold this Runtime or its engine and read values at the moment of the call, so they
// must not outlive it. In the paths, nullopt means the name is not known here, while a Null value
// means the name is known but has nothing to show, such as the velocity of an object with no body.
void Runtime::AddPlatformScriptHooks() {
  Engine& e = *engine_;
  script_.controlFinder = [&e](std::string_view binding) -> std::optional<Vec2> {
    UiSystem* ui = e.System<UiSystem>();
    return ui ? ui->FindControlCenter(e, binding) : std::nullopt;
  };
  script_.AddObjectPath("velocity", [](Object& o) -> std::optional<ScriptValue> {
    auto* body = o.Get<Rigidbody2D>();
    if (!body) return ScriptValue::Null();
    Vec2 v = body->velocity();
    return ScriptValue::Vector({v.x, v.y, 0}, 2);
  });
  script_.AddObjectPath("gravity", [](Object& o) -> std::optional<ScriptValue> {
    auto* body = o.Get<Rigidbody2D>();
    return body ? ScriptValue::Float(body->gravityScale) : ScriptValue::Null();
  });
  script_.AddObjectPath("text", [](Object& o) -> std::optional<ScriptValue> {
    const std::string* text = TextOf(o);
    return text ? ScriptValue::String(*text) : ScriptValue::Null();
  });
  script_.AddObjectPath("alpha", [](Object& o) -> std::optional<ScriptValue> {
    auto alpha = AlphaOf(o);
    return alpha ? ScriptValue::Float(*alpha) : ScriptValue::Null();
  });
  script_.AddCommand(
      "ads",
      [this](const std::vector<std::string>& args) {
        std::string error;
        // The handler reports failure by return value and text; scripts expect an exception, so
        // the text is carried over into one.
        if (!HandleAdsCommand(*ads_, args, &error)) throw ScriptError{error};
      },
      /*needsRunningApp=*/false);
  script_.AddPath("ads.", [this](std::string_view rest) -> std::optional<ScriptValue> {
    auto v = AdsPath(*ads_, rest);
    return v ? std::optional<ScriptValue>(ScriptValue::Int(*v)) : std::nullopt;
  });
  script_.AddPath("intent.", [this](std::string_view rest) -> std::optional<ScriptValue> {
    auto v = IntentPath(*bridge_, rest);
    if (!v) return std::nullopt;
    if (const std::string* s = v->string()) return ScriptValue::String(*s);
    if (const int64_t* i = v->integer()) return ScriptValue::Int(*i);
    return ScriptValue::Null();
  });
  script_.AddPath("url.", [this](std::string_view rest) -> std::optional<ScriptValue> {
    if (rest != "last") return std::nullopt;
    return ScriptValue::String(device_->lastUrl());
  });
  script_.AddPath("notifications", [this](std::string_view rest) -> std::optional<ScriptValue> {
    if (!rest.empty()) return std::nullopt;
    return ScriptValue::Int(static_cast<int64_t>(notifications_->Pending().size()));
  });
  script_.AddPath("notification.", [this](std::string_view rest) -> std::optional<ScriptValue> {
    if (rest != "hours") return std::nullopt;
    auto pending = notifications_->Pending();
    if (pending.empty()) return ScriptValue::Null();
    // Measured from launch, not from the present moment, for the last entry of the pending list.
    // One due 86,400 seconds after launch gives 24 hours, however long the run has lasted.
    double seconds = static_cast<double>(CivilSeconds(pending.back().fireTime) - launchTime_);
    return ScriptValue::Float(seconds / 3600.0);
  });
  // soak SCENE SECONDS: the seeded random player; soak.* paths read its last report.
  script_.AddCommand("soak", [this](const std::vector<std::string>& args) {
    // Both values stay empty unless there are exactly two arguments, so the single test below
    // catches a wrong count, a bad scene and a bad time with one message.
    auto scene = args.size() == 2 ? ParseScriptValue(args[0]) : std::nullopt;
    auto seconds = args.size() == 2 ? ParseScriptValue(args[1]) : std::nullopt;
    if (!scene || scene->kind != ScriptValue::Kind::Int || !engine_->HasScene(static_cast<int>(scene->i)) || !seconds ||
        !seconds->numeric() || seconds->number() < 0)
      throw ScriptError{"soak SCENE SECONDS: a scene of the scene table and 0 or more seconds"};
    SoakPlayer player(*this, config_.seed);
    // The report is kept until the next soak replaces it, which is what lets the soak paths be
    // read afterwards. A negative allocation count is left out of the log line and reads as Null.
    soak_ = player.Play(static_cast<int>(scene->i), seconds->number());
    engine_->log().Write(
        "soak: " + std::to_string(soak_.frames) + " frames, at most " + std::to_string(soak_.maxObjects) +
        " objects, " + std::to_string(soak_.controlPresses) + " control presses, " + std::to_string(soak_.sceneLoads) +
        " returns to the scene, " + std::to_string(soak_.adverts) + " adverts" +
        (soak_.allocations < 0 ? std::string()
                               : ", " + std::to_string(soak_.allocationsPerFrame()) + " allocations a frame"));
  });
  script_.AddPath("soak.", [this](std::string_view rest) -> std::optional<ScriptValue> {
    if (rest == "frames") return ScriptValue::Int(soak_.frames);
    if (rest == "maxObjects") return ScriptValue::Int(static_cast<int64_t>(soak_.maxObjects));
    if (rest == "presses") return ScriptValue::Int(soak_.controlPresses);
    if (rest == "returns") return ScriptValue::Int(soak_.sceneLoads);
    if (rest == "adverts") return ScriptValue::Int(soak_.adverts);
    if (rest == "allocations")
      return soak_.allocations < 0 ? ScriptValue::Null() : ScriptValue::Float(soak_.allocationsPerFrame());
    return std::nullopt;
  });
  script_.AddCommand("screenshot", [this](const std::vector<std::string>& args) {
    if (args.size() != 1) throw ScriptError{"screenshot FILE"};
    std::string error;
    if (!Screenshot(args[0], &error)) throw ScriptError{"screenshot " + args[0] + ": " + error};
  });
}

// The launch time is taken before scene 0 loads, so code run by the load already sees it. A second
// call does nothing. If the scene's data fails, finished_ is set before a host runs its first
// frame.
void Runtime::Launch() {
  if (launched_) return;
  launched_ = true;
  launchTime_ = CivilSeconds(device_->Now());
  engine_->LoadSceneNow(0);
  StopOnDataFailure();
}

const std::string& Runtime::failure() const {
  // The function returns a reference, so the empty answer given before Init has made the library
  // needs a string that lives on.
  static const std::string none;
  return assets_ ? assets_->loadError() : none;
}

// Setting finished_ here also turns a later Quit into a no-op, which keeps the quit callbacks from
// running after a data failure. Launch and Frame both call this right after scenes may have
// loaded.
void Runtime::StopOnDataFailure() {
  if (failure().empty() || finished_) return;
  // No quit callbacks: the app is in no state to run them, and every write is committed already.
  finished_ = true;
  if (prefs_) prefs_->Checkpoint();
}

void Runtime::Frame(float deltaTime) {
  if (finished_) return;
  // A docked banner is outside the app's picture: the layout keeps clear of it while it shows.
  BannerState banner = ads_ ? ads_->banner() : BannerState{};
  // The area is measured from the bottom, so y plus height is the strip's top edge: a banner at y
  // 30 and 150 high reserves 180. It is set before the engine runs, so this frame's layout already
  // uses it.
  screen_.SetBottomReserve(banner.shown ? banner.area.y + banner.area.height : 0);
  engine_->RunFrame(deltaTime);
  if (headlessDevice_) headlessDevice_->Advance(deltaTime);  // the clock follows simulated time
  StopOnDataFailure();
  // A quit asked for during the frame is carried out once the frame is complete. If the data
  // failed in the same frame, Quit returns at once.
  if (engine_->quitRequested()) Quit();
}

void Runtime::PressBack() {
  // Only a press the ad network does not take is queued for the app, so one press never reaches
  // both.
  if (ads_ && ads_->PressBack()) return;
  input_->QueueBack();
}

void Runtime::Pause(bool paused) {
  engine_->Pause(paused);
  // Pausing comes first, so the checkpoint follows whatever the engine does on a pause. Coming
  // back needs none.
  if (paused && prefs_) prefs_->Checkpoint();
}

void Runtime::Quit() {
  if (finished_) return;
  // The callbacks run before the checkpoint so that anything they store is included in it.
  engine_->Quit();
  finished_ = true;
  if (prefs_) prefs_->Checkpoint();
}

}  // namespace ql
