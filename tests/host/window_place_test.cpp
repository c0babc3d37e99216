// The first desktop window fits the display's usable area with its frame, in the phone's shape.
#include <gtest/gtest.h>

#include "platform/host/desktop_window.h"

namespace ql {
namespace {

// SDL_Rect is a plain C struct without operator==.
bool Same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

TEST(FirstWindowPlace, DefaultSizeWhereItFitsElseShrunkKeepingTheShape) {
  // The place is the window's inside, with the frame around it. On the laptop screen the titled
  // frame takes 20 + 5 of the 768 rows, leaving 743, and the width follows as 743 * 450 / 975 =
  // 342, rounded down. Centring with the 1-pixel sides gives x = (1366 - 342 - 2) / 2 + 1 = 512.
  const WindowBorders none{}, titled{20, 1, 5, 1};
  struct Case {
    const char* what;
    SDL_Rect usable;
    WindowBorders borders;
    SDL_Rect place;
  } cases[] = {
      {"a full-HD screen", {0, 0, 1920, 1080}, none, {735, 52, 450, 975}},
      {"a laptop screen: the height decides", {0, 0, 1366, 768}, titled, {512, 20, 342, 743}},
      {"below a top panel", {0, 30, 1920, 1050}, titled, {735, 75, 450, 975}},
      {"a narrow screen: the width decides", {0, 0, 300, 1200}, none, {0, 275, 300, 650}},
      {"a second monitor", {1920, 0, 1280, 1024}, none, {2335, 24, 450, 975}},
      {"a tiny screen", {0, 0, 300, 240}, titled, {100, 20, 99, 215}},
  };
  for (const Case& c : cases) {
    SDL_Rect got = FirstWindowPlace(c.usable, c.borders);
    EXPECT_TRUE(Same(got, c.place)) << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
  }
}

}  // namespace
}  // namespace ql
