// The desktop stand-in for the Android run time, driven the way the share routine drives the real
// one; and everything it does not have gives null and one log line.
#include <gtest/gtest.h>

#include <functional>

#include "platform/bridge/bridge.h"

namespace ql {
namespace {

// The share routine, call for call as the app makes it on Android.
void Share(RuntimeBridge& bridge, const std::string& subject, const std::string& text) {
  // The class handle does two jobs: it constructs the intent, and it is where the static names and
  // createChooser are looked up.
  BridgeValue intentClass = bridge.FindClass("android.content.Intent");
  BridgeValue intent = bridge.NewObject(intentClass);
  // The action's text is read from the class, so a wrong field name shows up as a logged miss.
  // Here ACTION_SEND yields "android.intent.action.SEND", which the first test expects.
  bridge.Call(intent, "setAction", bridge.GetStaticField(intentClass, "ACTION_SEND"));
  bridge.Call(intent, "setType", "text/plain");
  // The keys of the extras are static fields too. The value stored under EXTRA_SUBJECT comes back
  // as the subject of the started intent, and the one under EXTRA_TEXT as its text.
  bridge.Call(intent, "putExtra", bridge.GetStaticField(intentClass, "EXTRA_SUBJECT"), subject);
  bridge.Call(intent, "putExtra", bridge.GetStaticField(intentClass, "EXTRA_TEXT"), text);
  // The chooser is a second object that wraps the intent. Starting it must still report the inner
  // intent's action, type and extras, with the title "Share Via" added as the last field.
  BridgeValue chooser = bridge.CallStatic(intentClass, "createChooser", intent, "Share Via");
  bridge.Call(bridge.HostActivity(), "startActivity", chooser);
  // Both releases come after startActivity, because a call on a released object gives null and a
  // log line. The class and activity handles are not released here, and the object count still
  // returns to where it began.
  bridge.Release(chooser);
  bridge.Release(intent);
}

TEST(DesktopBridge, TheShareRoutineStartsTheIntentItBuilt) {
  Log log;
  std::vector<std::string> clipboard;
  DesktopBridge bridge(log, [&](const std::string& text) { clipboard.push_back(text); });
  // The baseline is taken before the first share, so whatever the bridge holds from its
  // construction is not counted as left over by the routine.
  const size_t globalObjects = bridge.objectCount();
  Share(bridge, "Quillop", "I scored 42! https://quillop.app");

  // This has to stop the test on failure, since the next check dereferences the result.
  ASSERT_TRUE(bridge.lastStarted());
  EXPECT_EQ(*bridge.lastStarted(), (StartedIntent{"android.intent.action.SEND", "text/plain", "Quillop",
                                                  "I scored 42! https://quillop.app", "Share Via"}));
  EXPECT_EQ(bridge.startedCount(), 1);
  EXPECT_EQ(clipboard, std::vector<std::string>{"I scored 42! https://quillop.app"});
  ASSERT_NE(bridge.SharedTextNote(), nullptr);  // the player is told where the text went
  EXPECT_STREQ(bridge.SharedTextNote(), "Share text copied to the clipboard");
  EXPECT_EQ(bridge.objectCount(), globalObjects);  // released objects are gone
  for (std::string_view line : log.lines()) EXPECT_EQ(line.find("bridge: no"), std::string::npos) << line;

  // A second share through the same bridge adds to the count and the clipboard calls, but replaces
  // the last started intent.
  Share(bridge, "Quillop", "Now 43");
  EXPECT_EQ(bridge.startedCount(), 2);
  EXPECT_EQ(bridge.lastStarted()->text, "Now 43");
  EXPECT_EQ(clipboard.size(), 2u);
}

TEST(DesktopBridge, WithoutAClipboardTheIntentIsStillRecorded) {
  Log log;
  // With no clipboard function passed in, starting an intent must still work; only the copy and
  // its note to the player fall away.
  DesktopBridge bridge(log);
  BridgeValue intentClass = bridge.FindClass("android.content.Intent");
  BridgeValue intent = bridge.NewObject(intentClass);
  // The setters hand back the intent, so calls can be chained as in Java.
  BridgeValue same = bridge.Call(intent, "setAction", "custom.ACTION");
  // Equality of the two handles shows that the setter returned the same object and not a copy, so
  // the putExtra made through one is a change to the other.
  EXPECT_EQ(same, intent);
  bridge.Call(same, "putExtra", "count", 3);
  bridge.Call(bridge.HostActivity(), "startActivity", intent);
  // The integer extra "count" has no place in the record, and the intent is started without a
  // chooser. So only the action is filled, and type, subject, text and chooser title stay empty.
  EXPECT_EQ(*bridge.lastStarted(), (StartedIntent{"custom.ACTION", "", "", "", ""}));
  EXPECT_EQ(bridge.SharedTextNote(), nullptr);  // nothing was copied
}

TEST(DesktopBridge, WhatTheStandInLacksGivesNullAndOneLogLine) {
  // Each case makes one bad call, given a bridge, the Intent class and a live intent, and returns
  // that call's result. The logged text is a part of the expected line, so a case can leave out
  // the line's beginning.
  struct Case {
    const char* name;
    std::function<BridgeValue(DesktopBridge&, const BridgeValue& cls, const BridgeValue& intent)> call;
    const char* logged;
  };
  const Case cases[] = {
      {"unknown class", [](DesktopBridge& b, auto&, auto&) { return b.FindClass("android.net.Uri"); },
       "bridge: no class android.net.Uri"},
      {"unknown field", [](DesktopBridge& b, auto& cls, auto&) { return b.GetStaticField(cls, "ACTION_VIEW"); },
       "bridge: no static field android.content.Intent.ACTION_VIEW"},
      {"unknown method", [](DesktopBridge& b, auto&, auto& intent) { return b.Call(intent, "setData", "x"); },
       "bridge: no method android.content.Intent.setData"},
      {"unknown static method", [](DesktopBridge& b, auto& cls, auto&) { return b.CallStatic(cls, "parseUri", "x"); },
       "bridge: no static method android.content.Intent.parseUri"},
      {"activity method", [](DesktopBridge& b, auto&, auto&) { return b.Call(b.HostActivity(), "finish"); },
       "bridge: no method android.app.Activity.finish"},
      {"wrong argument type", [](DesktopBridge& b, auto&, auto& intent) { return b.Call(intent, "setType", 7); },
       "android.content.Intent.setType takes (String), not (int)"},
      {"wrong argument count", [](DesktopBridge& b, auto&, auto& intent) { return b.Call(intent, "putExtra", "k"); },
       "putExtra takes (String, String) or (String, int), not (String)"},
      {"chooser of a string",
       [](DesktopBridge& b, auto& cls, auto&) { return b.CallStatic(cls, "createChooser", "x", "t"); },
       "createChooser takes (Intent, String), not (String, String)"},
      {"start a string", [](DesktopBridge& b, auto&, auto&) { return b.Call(b.HostActivity(), "startActivity", "x"); },
       "startActivity takes (Intent), not (String)"},
      {"call on null", [](DesktopBridge& b, auto&, auto&) { return b.Call(BridgeValue(), "setAction", "a"); },
       "bridge: call of setAction on null"},
      {"field of null", [](DesktopBridge& b, auto&, auto&) { return b.GetStaticField(BridgeValue(), "ACTION_SEND"); },
       "bridge: static field ACTION_SEND of a non-class"},
      {"new of an intent", [](DesktopBridge& b, auto&, auto& intent) { return b.NewObject(intent); },
       "bridge: cannot construct a non-class"},
      {"released intent",
       [](DesktopBridge& b, auto&, auto& intent) {
         // The release is part of the case, so the shared setup can hand every case a live intent.
         // It must log nothing itself, because just one line is allowed for the whole case.
         b.Release(intent);
         return b.Call(intent, "setAction", "a");
       },
       "bridge: call of setAction on a released object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new log and bridge for each case keep the line count and the started count from carrying
    // over.
    Log log;
    DesktopBridge bridge(log);
    BridgeValue cls = bridge.FindClass("android.content.Intent");
    BridgeValue intent = bridge.NewObject(cls);
    // If the setup logged something, the single line counted below could be the setup's and not
    // the bad call's.
    ASSERT_TRUE(log.lines().empty());
    EXPECT_TRUE(c.call(bridge, cls, intent).isNull());
    // The count must hold before the first line is read, and it also catches a mistake that is
    // reported twice.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << log.lines()[0];
    // This matters most for startActivity with a string: a refused start must not be counted as a
    // start.
    EXPECT_EQ(bridge.startedCount(), 0);
  }
}

TEST(DesktopBridge, ScriptPathsReadTheLastStartedIntent) {
  Log log;
  DesktopBridge bridge(log);
  // Before anything is started the count is 0 and a known path gives a null value. That differs
  // from a path that does not exist, which gives no value at all, as the last three cases below
  // show.
  EXPECT_EQ(IntentPath(bridge, "count"), BridgeValue(0));
  EXPECT_EQ(IntentPath(bridge, "last.action"), BridgeValue());
  Share(bridge, "S", "T");
  struct Case {
    const char* path;
    // An empty optional marks a path that is not understood: an unknown field, "last" without a
    // field, or a wrong first word.
    std::optional<BridgeValue> value;
  };
  const Case cases[] = {
      {"count", BridgeValue(1)},
      {"last.action", BridgeValue("android.intent.action.SEND")},
      {"last.type", BridgeValue("text/plain")},
      {"last.subject", BridgeValue("S")},
      {"last.text", BridgeValue("T")},
      {"last.chooser", BridgeValue("Share Via")},
      {"last.title", std::nullopt},
      {"last", std::nullopt},
      {"first.action", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(IntentPath(bridge, c.path), c.value) << c.path;
}

// Released intents are kept for later ones: a later intent must carry nothing of an earlier one,
// and a handle to a released intent must stay dead.
TEST(DesktopBridge, AnIntentMadeAfterReleasedOnesStartsEmpty) {
  Log log;
  DesktopBridge bridge(log);
  BridgeValue intentClass = bridge.FindClass("android.content.Intent");
  // This intent is made and released before the rounds, so its storage is there to be taken up
  // again while the test still holds the old handle.
  BridgeValue stale = bridge.NewObject(intentClass);
  bridge.Release(stale);
  for (int round = 0; round < 3; ++round) {
    Share(bridge, "Quillop", "a text long enough to need the heap " + std::to_string(round));
    BridgeValue intent = bridge.NewObject(intentClass);
    // An integer extra is set on an intent whose storage may have held Share's string extras a
    // moment ago. Leftover strings would show in the record checked below.
    bridge.Call(intent, "putExtra", "count", round);
    bridge.Call(intent, "putExtra", "count", round + 1);  // the same key again replaces it
    bridge.Call(bridge.HostActivity(), "startActivity", intent);
    // Share has just filled all five fields, so five empty ones here mean that neither the reused
    // intent nor the record of the last start kept old text.
    EXPECT_EQ(*bridge.lastStarted(), (StartedIntent{"", "", "", "", ""}));
    bridge.Release(intent);
  }
  // After three rounds of reuse, the old handle must still be refused and must not reach whichever
  // intent has used its storage since.
  EXPECT_TRUE(bridge.Call(stale, "setType", "text/plain").isNull());
  EXPECT_TRUE(log.Contains("bridge: call of setType on a released object"));
}

}  // namespace
}  // namespace ql
