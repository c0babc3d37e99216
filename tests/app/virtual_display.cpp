/*
 * Gives a test an X screen of its own, with windows, pointer moves and pixel captures on it. Start
 * launches Xvfb, learns the display number through a pipe, points DISPLAY at it and connects,
 * then, if asked, starts openbox and waits until it frames windows. Where a step fails, Start sets
 * the reason and returns null, and the destructor of the half-built object ends whatever was
 * already running. Window and pointer calls finish with XSync, so the server has handled them on
 * return. DISPLAY is changed for the whole process and is not restored.
 */
#include "tests/app/virtual_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

// The platform's render room compiles stb_image_write; only the declaration is needed here.
#include <stb/stb_image_write.h>

namespace ql::test {

namespace {

// Runs `argv` with standard output and error sent nowhere; `keepFd` stays open in the child.
pid_t Spawn(const std::vector<std::string>& argv, int keepFd) {
  pid_t pid = fork();
  // The parent leaves here with the child's id, or with -1 if the fork failed, which Stop ignores.
  // Everything below runs in the child.
  if (pid != 0) return pid;
  // A test that dies takes its display with it.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
  // Drops what the child inherited from the test, such as the read end of the display-number pipe.
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keepFd) close(fd);
  // execvp wants a null-ended array of non-const pointers. They point into argv's strings, which
  // last until the new program replaces this one.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  // Reached only if execvp failed. _exit skips the exit handlers and buffered output copied from
  // the test process, which exit would run a second time.
  _exit(127);
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  // Waits for the process to end and collects it, so no zombie is left.
  waitpid(pid, nullptr, 0);
}

// The window manager frames a window it manages in one of its own.
bool Framed(Display* x, Window w) {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(x, w, &root, &parent, &children, &count)) return false;
  // Xlib allocates the list of children even though only the parent is wanted here.
  if (children) XFree(children);
  return parent != root;
}

bool ManagerRunning(Display* x) {
  // True means the atom is looked up but not created; None then says that no client has named it
  // yet, so no manager has announced itself.
  Atom check = XInternAtom(x, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // A missing property also returns Success, with a count of 0, so the count has to be checked
  // too.
  bool found = XGetWindowProperty(x, DefaultRootWindow(x), check, 0, 1, False, XA_WINDOW, &type, &format, &count,
                                  &after, &data) == Success &&
               count == 1;
  if (data) XFree(data);
  return found;
}

}  // namespace

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  std::string dir;
  // An unset PATH becomes an empty string and finds nothing. Empty entries are skipped.
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  return false;
}

bool Picture::SavePng(const std::string& path) const {
  // Three channels with a row stride of width * 3 rely on the pixels lying as packed byte triples.
  return stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3) != 0;
}

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(int width, int height, bool windowManager, std::string* why) {
  if (!OnPath("Xvfb")) {
    *why = "Xvfb is not installed (scripts/setup.sh installs it)";
    return nullptr;
  }
  if (windowManager && !OnPath("openbox")) {
    *why = "openbox is not installed (scripts/setup.sh installs it)";
    return nullptr;
  }
  std::unique_ptr<VirtualDisplay> d(new VirtualDisplay);
  // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
  int fds[2];
  if (pipe(fds) != 0) {
    *why = "no pipe";
    return nullptr;
  }
  std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  d->server_ =
      Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, fds[1]);
  // The parent's copy of the write end must go: while it stayed open, a server that died would
  // never show up as end of file in the loop below.
  close(fds[1]);
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The number may arrive in pieces, so reading goes on until the newline. The ten-second limit
  // applies to each wait, not to the whole loop.
  while (number.find('\n') == std::string::npos && poll(&p, 1, 10000) > 0) {
    char buf[16];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    number.append(buf, static_cast<size_t>(n));
  }
  close(fds[0]);
  if (number.find('\n') == std::string::npos) {
    *why = "Xvfb did not start";
    return nullptr;
  }
  std::string name = ":" + number.substr(0, number.find('\n'));
  // Set before openbox is started, which finds its display through this variable.
  setenv("DISPLAY", name.c_str(), 1);
  d->x_ = XOpenDisplay(name.c_str());
  if (!d->x_) {
    *why = "cannot connect to Xvfb on " + name;
    return nullptr;
  }
  if (windowManager) {
    d->manager_ = Spawn({"openbox", "--sm-disable"}, -1);
    // Openbox names itself before it manages windows, and may drop a window shown in between:
    // a probe window shown again until it is framed says it is ready.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    Window probe = 0;
    // Checks every 20 ms, but makes a fresh probe only on every 25th round, about half a second
    // apart, so the manager has time to frame one before it is replaced.
    for (int k = 0; !probe || !Framed(d->x_, probe); ++k) {
      if (std::chrono::steady_clock::now() > until) {
        *why = "openbox did not start";
        return nullptr;
      }
      if (ManagerRunning(d->x_) && k % 25 == 0) {
        if (probe) XDestroyWindow(d->x_, probe);
        probe = XCreateSimpleWindow(d->x_, DefaultRootWindow(d->x_), 0, 0, 10, 10, 0, 0, 0);
        XMapWindow(d->x_, probe);
      }
      XSync(d->x_, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XDestroyWindow(d->x_, probe);
    XSync(d->x_, False);
  }
  return d;
}

VirtualDisplay::~VirtualDisplay() {
  // The connection is closed and the manager ended while the server they depend on is still
  // running.
  if (x_) XCloseDisplay(x_);
  Stop(manager_);
  Stop(server_);
}

Picture VirtualDisplay::Capture(int x, int y, int width, int height) const {
  Picture pic;
  // Only what is on the screen can be read.
  int screenW = DisplayWidth(x_, DefaultScreen(x_)), screenH = DisplayHeight(x_, DefaultScreen(x_));
  // Asking XGetImage for an area beyond the screen is an X error, and Xlib's default handler ends
  // the process. The picture goes back as constructed instead.
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > screenW || y + height > screenH) return pic;
  XImage* image = XGetImage(x_, DefaultRootWindow(x_), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return pic;
  pic.width = width;
  pic.height = height;
  pic.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  // Shifts value and mask down until the mask's lowest bit is set, then scales to 0..255. With
  // mask 0xF800, a field of 16 becomes 16 * 255 / 31 = 131. A zero mask must return early, or the
  // loop would never end.
  auto channel = [](unsigned long v, unsigned long mask) {
    if (!mask) return uint8_t{0};
    while (!(mask & 1)) {
      v >>= 1;
      mask >>= 1;
    }
    return static_cast<uint8_t>((v & mask) * 255 / mask);
  };
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      unsigned long v = XGetPixel(image, col, row);
      pic.pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(col)] = {
          channel(v, image->red_mask), channel(v, image->green_mask), channel(v, image->blue_mask)};
    }
  XDestroyImage(image);
  return pic;
}

unsigned long VirtualDisplay::OpenWindow(int x, int y, int width, int height, bool managed, Rgb colour) {
  XSetWindowAttributes a{};
  // Override-redirect keeps a window manager from framing or placing the window.
  a.override_redirect = managed ? False : True;
  // Packs the colour as 0xRRGGBB, so 255, 128, 0 becomes 0xFF8000. The server paints the
  // background itself, so no drawing code is needed.
  a.background_pixel = (static_cast<unsigned long>(colour.r) << 16) | (colour.g << 8) | colour.b;
  Window w = XCreateWindow(x_, DefaultRootWindow(x_), x, y, static_cast<unsigned>(width), static_cast<unsigned>(height),
                           0, CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(x_, w);
  XSync(x_, False);
  return w;
}

void VirtualDisplay::CloseWindow(unsigned long window) {
  XDestroyWindow(x_, window);
  XSync(x_, False);
}

void VirtualDisplay::MovePointer(int x, int y) {
  // With no source window, x and y are positions on the root window, not offsets from the pointer.
  XWarpPointer(x_, None, DefaultRootWindow(x_), 0, 0, 0, 0, x, y);
  XSync(x_, False);
}

}  // namespace ql::test
