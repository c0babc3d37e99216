// The desktop window keeps the portrait picture's shape: a wider window gets bars at the sides.
#include <gtest/gtest.h>

#include "platform/host/desktop_host.h"

namespace ql {
namespace {

TEST(PortraitPicture, WideWindowsGetBarsTallOnesTheWholeWindow) {
  struct Case {
    const char* what;
    int width, height;
    PictureBox picture;
  } cases[] = {
      {"the default window", 450, 975, {0, 0, 450, 975}},
      {"taller than a phone", 400, 1000, {0, 0, 400, 1000}},
      {"landscape", 1600, 900, {592, 0, 415, 900}},
      {"square", 975, 975, {262, 0, 450, 975}},
      {"a sliver", 1, 1, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(PortraitPicture(c.width, c.height), c.picture) << c.what;
}

}  // namespace
}  // namespace ql
