/*
 * Runs small scripts against a live Runtime through ScriptDriver and checks the exit code, the
 * printed output and the error text. The fixture's Run builds a runtime on the test's own folder,
 * registers Probe and hands the script to the driver as a stream. The runtime stays alive
 * afterwards, so a test can look into it, or see how a second instance behaves while the folder is
 * held. SplitScriptLine is tested directly, with no runtime.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/host/script_driver.h"
#include "probe.h"

namespace ql::test {
namespace {

struct Outcome {
  // 0 when the script got through, 1 when an expectation was false, 2 when a command could not be
  // read or carried out.
  int code;
  std::string out, err;
};

// One runtime per test, on the fixture assets, with its store in a fresh folder.
class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("ql-driver-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    // create_directories rather than create_directory, because a parameterised test's name holds a
    // slash: WithTheLineAndAClearMessage/0 gives a folder inside a folder.
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  Outcome Run(const std::string& script) {
    RuntimeConfig config;
    config.assetsDir = QL_TEST_ASSETS;
    config.dataDir = dir_.string();
    AppDefinition app;
    app.registerClasses = [](ClassRegistry& r) { r.Add<Probe>("Probe"); };
    // On a second call the assignment destroys the previous runtime before Init below runs, so the
    // new one finds the folder free.
    runtime_ = std::make_unique<Runtime>(config);
    std::string error;
    // EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns an Outcome.
    EXPECT_TRUE(runtime_->Init(app, &error)) << error;
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptDriver driver(*runtime_, out, err);
    int code = driver.Run(in);
    return {code, out.str(), err.str()};
  }

  std::filesystem::path dir_;
  std::unique_ptr<Runtime> runtime_;
};

TEST_F(Driver, PathsReadTheRunningApp) {
  // ~ takes a tolerance as its last word: 1.5 against 1.4 differs by 0.1 and passes with 0.2. A
  // preference that was not set reads as 0 rather than failing.
  Outcome r = Run(R"(
    expect scene == 0
    expect Probe.speed == 1.5
    expect Probe.speed ~ 1.4 0.2
    expect Probe.word == "hello"
    expect Probe.flag == false
    expect Probe.list[1] == 5
    expect Probe.self.position == [1, 2, 0]
    expect Probe.target.position ~ [1, 3, 0] 0.001
    expect Probe.self.active == true
    expect Probe.self.name == "Probe"
    expect count.Probe == 1
    expect tagged.Player == 1
    expect tagged.Nobody == 0
    expect quit == false
    expect prefs.Missing == 0
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(Driver, CallSetAndPrefs) {
  Outcome r = Run(R"(
    prefs set Coin 250
    prefs set Level 2.5
    call Probe.Hit
    call Probe.Hit
    set Probe.speed 3
    set Probe.word "x y"
    set Probe.lastPress [7, 8]
    set Probe.shared 4
    set Probe.list[0] 9
    expect Probe.hits == 2
    expect Probe.speed == 3.0
    expect Probe.word == "x y"
    expect Probe.lastPress == [7, 8]
    expect Probe.shared == 4
    expect Probe.list[0] == 9
    expect prefs.Coin == 250
    expect prefs.Level == 2.5
    call Probe.Spawn
    frames 1
    expect tagged.coin == 1
    call Probe.Shout
    expect log has "shouted x y"
    print Probe.lastPress
    print prefs.Level
  )");
  EXPECT_EQ(r.code, 0) << r.err;
  // print writes one JSON object per line. lastPress was set as [7, 8] but prints as 7.0 and 8.0,
  // since floats keep a decimal point.
  EXPECT_EQ(r.out,
            "{\"path\": \"Probe.lastPress\", \"value\": [7.0, 8.0]}\n{\"path\": \"prefs.Level\", \"value\": 2.5}\n");
  EXPECT_EQ(runtime_->prefs().GetInt("Coin"), 250);
}

TEST_F(Driver, InputReachesTheNextFrame) {
  // tap needs no frames line after it for its press and release to count. down only queues, so
  // presses stays at 1 until the next frame. drag is relative to the held touch: from 10 10 by 5
  // -3 it reaches 15 7, where up lets go.
  Outcome r = Run(R"(
    tap 100 200
    expect Probe.presses == 1
    expect Probe.releases == 1
    expect Probe.lastPress == [100, 200]
    down 10 10
    expect Probe.presses == 1
    frames 1
    expect Probe.presses == 2
    drag 5 -3
    frames 1
    expect Probe.lastDelta == [5, -3]
    up 15 7
    back
    frames 1
    expect Probe.releases == 2
    expect Probe.backs == 1
  )");
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(Driver, TimeAndScenes) {
  // The scene switch waits for the next frame, so scene still reads 0 right after the call. With
  // no Probe left, its fields read null; an unknown class is an error instead, as a case below
  // shows.
  Outcome r = Run(R"(
    call Probe.Next
    expect scene == 0
    frames 1
    expect scene == 1
    expect count.Probe == 0
    expect Probe.hits == null
    wait 1.5
    frames 3 0.5
  )");
  EXPECT_EQ(r.code, 0) << r.err;
  // launch ran one frame of 1/60, then 1 + 90 of 1/60 and 3 of 0.5.
  EXPECT_NEAR(runtime_->engine().time().time, 92.0 / 60 + 1.5, 1e-4);
}

TEST_F(Driver, PauseResumeAndQuit) {
  // The last expectation is there to fail: if a line after quit were run, the code would be 1
  // instead of 0.
  Outcome r = Run(R"(
    pause
    resume
    expect Probe.pauses == 1
    quit
    expect scene == 99
  )");
  EXPECT_EQ(r.code, 0) << "quit ends the script: " << r.err;
  EXPECT_TRUE(runtime_->engine().quitRequested());
}

TEST_F(Driver, AppAskingToQuitIsVisibleAndRunsQuitCallbacksOnce) {
  // The app's own request does not cut the script short as the quit command does: the next lines
  // still run, and the runtime reports finished at the end.
  Outcome r = Run(R"(
    call Probe.Leave
    expect quit == true
    frames 3
  )");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(runtime_->finished());
}

struct FailCase {
  const char* script;
  int code;
  const char* err;
};

class DriverFails : public Driver, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DriverFails, WithTheLineAndAClearMessage) {
  Outcome r = Run(GetParam().script);
  EXPECT_EQ(r.code, GetParam().code);
  // rfind with position 0 can only match at the start, so err needs to hold just the beginning of
  // the message.
  EXPECT_EQ(r.err.rfind(GetParam().err, 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, DriverFails,
    ::testing::Values(FailCase{"expect scene == 0\nexpect Probe.speed > 2\nexpect scene == 5\n", 1,
                               "FAIL 2: Probe.speed is 1.5, expected > 2\n"},
                      FailCase{"expect Probe.self.position ~ [0, 0, 0] 0.5", 1,
                               "FAIL 1: Probe.self.position is [1.0, 2.0, 0.0], expected ~ [0.0, 0.0, 0.0] 0.5"},
                      FailCase{"\n# comment\nexpect log has \"nothing like this\"", 1,
                               "FAIL 3: log has no line containing"},
                      FailCase{"jump 3", 2, "ERROR 1: unknown command \"jump\""},
                      FailCase{"frames x", 2, "ERROR 1: expected a number"},
                      FailCase{"frames 2 0", 2, "ERROR 1: the frame time must be above 0"},
                      FailCase{"expect Nope.x == 1", 2, "ERROR 1: unknown class \"Nope\""},
                      FailCase{"expect Probe.nothing == 1", 2, "ERROR 1: unknown path \"Probe.nothing\""},
                      FailCase{"expect Probe.self.wings == 1", 2, "ERROR 1: unknown path"},
                      FailCase{"expect Probe.list == 1", 2, "ERROR 1: \"Probe.list\" is an array"},
                      FailCase{"call Probe.Fly", 2, "ERROR 1: Probe has no operation \"Fly\""},
                      FailCase{"set Probe.hits 1.5", 2, "ERROR 1: field hits is int"},
                      FailCase{"set Probe.target 1", 2, "ERROR 1: field target holds an object reference"},
                      FailCase{"expect scene = 1", 2, "ERROR 1: unknown comparison"},
                      FailCase{"expect Probe.word < [1, 2]", 2, "ERROR 1: cannot compare"},
                      FailCase{"drag 1 1", 2, "ERROR 1: drag needs a held touch"},
                      FailCase{"click Menu.Circle", 2, "ERROR 1: no live, visible control"},
                      FailCase{"prefs set Coin abc", 2, "ERROR 1: prefs set takes an integer or a float"},
                      FailCase{"print \"unterminated", 2, "ERROR 1: unterminated string"},
                      FailCase{"launch\nlaunch", 2, "ERROR 2: the app is already running"}));

TEST_F(Driver, HostileWordsGiveOneShortLine) {
  // Brackets nested 30000 deep could use up the stack of a parser that recursed on each one
  // without a limit.
  const std::string deep = std::string(30000, '[') + "1" + std::string(30000, ']');
  const std::string huge(10 * 1000 * 1000, 'w');
  struct Case {
    std::string script;
    int code;
    const char* err;
  };
  // 1e38 still fits a float and is refused by the field's range, while 1e39 is beyond the largest
  // float, about 3.4e38. The last row is an in-range value that passes; its empty err matches any
  // text, so the code is what it checks.
  const Case cases[] = {
      {"expect Probe.speed == " + deep, 2, "ERROR 1: bad value [[[["},
      {"set Probe.speed " + deep, 2, "ERROR 1: bad value [[[["},
      {"expect Probe.self.position == [[1, 2], 3]", 2, "ERROR 1: bad value"},
      {huge + " 1", 2, "ERROR 1: unknown command \"wwww"},
      {"expect Probe." + huge + " == 1", 2, "ERROR 1: unknown path \"Probe.wwww"},
      {"expect Probe.word == \"" + huge + "\"", 1, "FAIL 1: Probe.word is \"hello\", expected == \"wwww"},
      {"set CircleCollider2D.radius 1e38", 2, "ERROR 1: field radius takes 0 to 10000, got 1e38"},
      {"set CircleCollider2D.offset [1, 1e39]", 2, "ERROR 1: field offset takes -10000 to 10000"},
      {"set CircleCollider2D.radius 2\nexpect CircleCollider2D.radius == 2.0", 0, ""},
  };
  for (const Case& c : cases) {
    Outcome r = Run(c.script);
    EXPECT_EQ(r.code, c.code) << r.err.substr(0, 200);
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err.substr(0, 200);
    EXPECT_LT(r.err.size(), 500u);
  }
}

TEST_F(Driver, ASecondInstanceOnTheSameFolderRefusesToStart) {
  // Run leaves runtime_ open, and that open runtime is what holds the folder.
  ASSERT_EQ(Run("prefs set Coin 5").code, 0);
  RuntimeConfig config;
  config.assetsDir = QL_TEST_ASSETS;
  config.dataDir = dir_.string();
  std::string error;
  {
    Runtime second(config);
    EXPECT_FALSE(second.Init({}, &error));
    EXPECT_EQ(error, "the data folder " + dir_.string() + " is in use by another running Quillop; close it first");
  }
  // Once the holder is gone the same folder opens again, and Coin shows that its value outlived
  // the refused attempt.
  runtime_.reset();
  Runtime after(config);
  EXPECT_TRUE(after.Init({}, &error)) << error;
  EXPECT_EQ(after.prefs().GetInt("Coin"), 5);
}

TEST_F(Driver, AScreenshotThatCannotBeWrittenStopsTheScript) {
  const std::string cut = (dir_ / "cut.png").string();
  struct Case {
    std::string path;
    const char* why;
  } cases[] = {
      {"/dev/full", "No space left on device"},  // what a full disk says
      {(dir_ / "no-such-folder" / "shot.png").string(), "No such file or directory"},
  };
  // /dev/full opens but fails on write, while the path in the missing folder fails on open, so
  // both stages must report their reason.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    runtime_.reset();
    Outcome r = Run("screenshot " + c.path + "\nprint scene\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "ERROR 1: screenshot " + c.path + ": cannot write (" + c.why + ")\n");
    EXPECT_EQ(r.out, "") << "nothing runs after it";
  }
  runtime_.reset();
  EXPECT_EQ(Run("screenshot " + cut).code, 0);
  EXPECT_GT(std::filesystem::file_size(cut), 100u);
}

TEST_F(Driver, AStoreLinkedInFromAFolderInUseRefusesToStart) {
  ASSERT_EQ(Run("prefs set Coin 5").code, 0);  // this instance keeps running on dir_
  const std::filesystem::path other = dir_.string() + "-other";
  // This folder lies beside dir_, not inside it, so TearDown does not clear it; the test removes
  // it at both ends.
  std::filesystem::remove_all(other);
  std::filesystem::create_directories(other);
  // The two folders differ but lead to one database file. A check on the folder alone would let
  // the second instance in, so the refusal names the store, not the data folder.
  std::filesystem::create_symlink(dir_ / "prefs.db", other / "prefs.db");
  RuntimeConfig config;
  config.assetsDir = QL_TEST_ASSETS;
  config.dataDir = other.string();
  std::string error;
  {
    Runtime second(config);
    EXPECT_FALSE(second.Init({}, &error));
    EXPECT_EQ(error,
              "the store " + (other / "prefs.db").string() + " is in use by another running Quillop; close it first");
  }
  // The other way round: the linked store's own folder cannot start while the link's instance runs.
  runtime_.reset();
  {
    // This instance holds the shared file through the link and reads Coin 5 from it. No runtime is
    // running on dir_ itself, and yet starting one there must fail.
    Runtime linked(config);
    ASSERT_TRUE(linked.Init({}, &error)) << error;
    EXPECT_EQ(linked.prefs().GetInt("Coin"), 5);
    RuntimeConfig own = config;
    own.dataDir = dir_.string();
    Runtime first(own);
    EXPECT_FALSE(first.Init({}, &error));
    EXPECT_EQ(error,
              "the store " + (dir_ / "prefs.db").string() + " is in use by another running Quillop; close it first");
  }
  std::filesystem::remove_all(other);
}

TEST_F(Driver, PauseAndQuitLeaveNothingInTheWriteAheadLog) {
  const std::string wal = (dir_ / "prefs.db-wal").string();
  auto walBytes = [&] {
    std::error_code ec;
    auto n = std::filesystem::file_size(wal, ec);
    // A missing file counts as empty, since the log need not exist.
    return ec ? 0 : n;
  };
  for (const char* stop : {"pause", "quit"}) {
    SCOPED_TRACE(stop);
    runtime_.reset();
    ASSERT_EQ(Run(std::string("prefs set Coin 9\nprefs set best 4\n") + stop).code, 0);
    EXPECT_EQ(walBytes(), 0u);  // the runtime is still open: only the checkpoint emptied it
    EXPECT_EQ(runtime_->prefs().GetInt("best"), 4);
  }
}

TEST(ScriptLine, KeepsQuotesAndVectorsWhole) {
  // A bracketed vector is one word with its spaces kept, and # begins a comment only outside
  // quotes; the quotes themselves stay on the word.
  EXPECT_EQ(SplitScriptLine("expect a.b ~ [1, 2, 3] 0.1  # note"),
            (std::vector<std::string>{"expect", "a.b", "~", "[1, 2, 3]", "0.1"}));
  EXPECT_EQ(SplitScriptLine("expect log has \"a # b\""),
            (std::vector<std::string>{"expect", "log", "has", "\"a # b\""}));
  EXPECT_TRUE(SplitScriptLine("   # only a comment").empty());
}

}  // namespace
}  // namespace ql::test
