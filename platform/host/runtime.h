// One running app: the engine with every platform system and service, the app's data and the
// preferences store. The desktop and headless hosts each drive one Runtime.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/core.h"
#include "platform/ads/ads.h"
#include "platform/bridge/bridge.h"
#include "platform/data/app_settings.h"
#include "platform/data/asset_library.h"
#include "platform/notify/notify.h"
#include "platform/device/device.h"
#include "platform/host/options.h"
#include "platform/host/script_extensions.h"
#include "platform/host/soak_player.h"
#include "platform/input/input.h"
#include "platform/prefs/folder_lock.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/screen.h"

struct SDL_Renderer;

namespace ql {

class Runtime;
class HeadlessTarget;
class Renderer;

// What the app hands the host: its classes, and anything it installs once the platform is up
// (its own services, script paths). The platform knows nothing else of the app.
struct AppDefinition {
  std::function<void(ClassRegistry&)> registerClasses;
  // False (with one line in `error`) when the app cannot start, e.g. a setting it needs is missing.
  std::function<bool(Runtime&, std::string* error)> install;
};

struct RuntimeConfig {
  bool headless = true;
  std::string assetsDir;
  std::string dataDir;  // must exist
  uint64_t seed = 1;
  int width = 1080, height = 2340;
  std::optional<SafeAreaRect> safeArea;
  bool echoLog = false;
  std::function<void(const std::string&)> clipboard;  // where shared text goes; none headless
  SDL_Renderer* desktopRenderer = nullptr;            // the window's renderer; headless draws off screen
  // A windowed host's own device (the web's); none: the desktop device.
  std::function<std::unique_ptr<Device>(Log&)> makeDevice;
  // The data folder's lock when the host took it already (before opening a window); else
  // Init takes it.
  std::shared_ptr<FolderLock> dataLock;
};

class Runtime {
 public:
  explicit Runtime(RuntimeConfig config);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Registers classes, reads and checks the data, opens the store, sets up the systems.
  // False with one line in `error` when the app cannot start.
  bool Init(const AppDefinition& app, std::string* error);
  // Starts the app at scene 0 (the first frame is the host's to run).
  void Launch();
  bool launched() const { return launched_; }
  // One frame; after the app has asked to quit, runs the quit callbacks once and then nothing.
  void Frame(float deltaTime);
  // The phone's back key, from any host: a full-screen advert takes it before the app does.
  void PressBack();
  // The app goes to the background or comes back; on the way out the store is checkpointed.
  void Pause(bool paused);
  // Runs the quit callbacks once and checkpoints the store.
  void Quit();
  bool finished() const { return finished_; }
  // Why the app stopped on its own, when a scene's data file failed to read as the scene was
  // loaded: one line, as a refused start gives. Empty otherwise.
  const std::string& failure() const;

  Engine& engine() { return *engine_; }
  Input& input() { return *input_; }
  PrefsStore& prefs() { return *prefs_; }
  Device& device() { return *device_; }
  Screen& screen() { return screen_; }
  LocalAdNetwork& ads() { return *ads_; }
  FileNotifications& notifications() { return *notifications_; }
  DesktopBridge& bridge() { return *bridge_; }
  AppSettings& settings() { return settings_; }
  // The device's clock when the app was launched, in seconds.
  int64_t launchTime() const { return launchTime_; }
  // Keeps the safe area given on the command line, shrunk to the new size.
  void SetScreenSize(int width, int height);
  // Headless only: draws the current picture and writes it as PNG.
  bool Screenshot(const std::string& path, std::string* error);
  // Only in headless runs: the device whose network and clock scripts control.
  HeadlessDevice* headlessDevice() { return headlessDevice_; }
  ScriptExtensions& script() { return script_; }
  const RuntimeConfig& config() const { return config_; }
  const AssetLibrary& assets() const { return *assets_; }

 private:
  void AddPlatformScriptHooks();
  // A scene whose data failed to read built nothing: the app stops there.
  void StopOnDataFailure();
  RuntimeConfig config_;
  std::unique_ptr<Engine> engine_;
  Screen screen_;
  AppSettings settings_;
  LocalAdNetwork* ads_ = nullptr;
  std::unique_ptr<FileNotifications> notifications_;
  std::unique_ptr<DesktopBridge> bridge_;
  int64_t launchTime_ = 0;
  SoakReport soak_;
  std::unique_ptr<HeadlessTarget> headlessTarget_;
  Renderer* renderer_ = nullptr;
  Input* input_ = nullptr;
  Device* device_ = nullptr;
  HeadlessDevice* headlessDevice_ = nullptr;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<AssetLibrary> assets_;
  ScriptExtensions script_;
  bool launched_ = false;
  bool finished_ = false;
};

// Every component class of the platform rooms, so that scene files can carry them.
void RegisterPlatformClasses(ClassRegistry& registry);

// Every component class of the platform and of the app, once per process.
void RegisterClasses(const AppDefinition& app);

// Reads and checks every data file (`quillop --check-assets`): the scene table, every scene and
// template, the settings. False with one line in `error`; else `summary` says what was read.
bool CheckAssets(const std::string& assetsDir, const AppDefinition& app, std::string* summary, std::string* error);

// The folder the build was made from holds the assets unless --assets says otherwise.
std::string DefaultAssetsDir();
// The preferences store in a data folder.
std::string StorePath(const std::string& dataDir);

}  // namespace ql
