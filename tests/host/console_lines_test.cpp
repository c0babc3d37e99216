/*
 * Runs a table of log lines through IsProblemLine and compares each answer with the flag stored
 * beside the line. Some lines share a prefix but differ in outcome, so the verdict has to come
 * from the wording after it: "device: could not open a link" is shown, while "device: vibrate" is
 * not.
 */
#include "platform/host/console_lines.h"

#include <gtest/gtest.h>

#include <string_view>

namespace ql {
namespace {

// Lines as the engine and the app write them: the web page's console shows the problems only.
TEST(ConsoleLines, ProblemsShowChatterStays) {
  struct Case {
    // The views point into string literals, which live as long as the program, so the table needs
    // no copies.
    std::string_view line;
    bool shown;
  };
  const Case cases[] = {
      {"prefs: cannot write store /data/prefs.db (disk I/O error); changes will not be kept", true},
      {"prefs: store /data/prefs.db was damaged (file is not a database); moved it to /data/prefs.db.damaged-1 and "
       "started empty",
       true},
      {"notify: \"Quillop\" not sent: no channel \"x\"", true},
      {"device: could not open a link (no browser)", true},
      {"device: refused to open \"javascript:x\" (scheme javascript is not allowed)", true},
      {"Button \"Play\": unknown action \"Fly\"", true},
      {"physics2d: 'Ball': Rigidbody2D velocity (1e+09, 0) is beyond ±100000; held within", true},
      {"physics2d: a collider on 'Wall' is left out: no points", true},
      {"physics2d: 'Ball' has a second Rigidbody2D; only the first one moves it", true},
      {"audio: no audio device (no driver); sound is off", true},
      {"audio: Player asks for clip \"pop\", which does not exist", true},
      {"engine: scene 12 is not in the scene table", true},
      {"ads: the network's thread is late; its events will arrive in a later frame", true},
      {"HandleRewardedAdFailedToLoad event received with message: no fill", true},
      {"Animator on \"Hero\": no behaviour on the object has the operation \"Jump\"", true},
      {"device: vibrate", false},
      {"dashball: the ball hit 'Wall'", false},
      {"Circle: the ball hit 'spike'", false},
      {"player: red ball touched 'blue'", false},
      {"gameover", false},
      {"HandleRewardedAdLoaded event received", false},
      {"bridge: started android.intent.action.SEND via \"Share\"", false},
      {"", false},
  };
  // A failed check prints its line, since the rows have no names, and the remaining rows still
  // run. The empty line must count as no problem.
  for (const Case& c : cases) EXPECT_EQ(IsProblemLine(c.line), c.shown) << c.line;
}

}  // namespace
}  // namespace ql
