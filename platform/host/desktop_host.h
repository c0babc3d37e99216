#pragma once

#include "platform/host/options.h"
#include "platform/host/runtime.h"

namespace ql {

// Opens a portrait window and runs the app until it quits or the window closes. Without a
// display it says so in one line, with how to run the headless demo, and returns 1.
int RunDesktop(const HostOptions& options, const AppDefinition& app);

// The default window's inside, in points: the phone's shape.
constexpr int kDefaultWindowWidth = 450, kDefaultWindowHeight = 975;

// The portrait picture's place in a window's pixels (top-left origin): the whole window, or a
// centred column of the default window's shape with bars at its sides when the window is wider.
struct PictureBox {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const PictureBox&) const = default;
};
PictureBox PortraitPicture(int width, int height);

// Where the desktop keeps the store and the notifications: --data-dir, or the user's data folder.
std::string DesktopDataFolder(const HostOptions& options);

}  // namespace ql
