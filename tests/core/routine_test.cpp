/*
 * Steps an engine through frames and checks when coroutines and delayed calls of one small
 * behaviour resume, and when they end. Worker either counts ticks or logs the frame number at each
 * resumption, so timing is compared exactly. Starting or invoking by name needs
 * RegisterWorkerCalls first; passing a Routine directly does not.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ql::test {
namespace {

class Worker : public BehaviourOf<Worker> {
 public:
  std::vector<uint64_t>* frames = nullptr;
  int ticks = 0;
  // Each wait begins when the last one ends. Even with zero seconds the wait yields, so the loop
  // gives one entry per frame instead of spinning.
  Routine Every(float seconds) {
    for (;;) {
      co_await WaitSeconds{seconds};
      frames->push_back(engine().time().frame);
    }
  }
  Routine Ticker() {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  }
  // The stop comes while the routine is running, so the code goes on to the next wait and ends
  // there. ticks stays at 1.
  Routine StopsItself() {
    ++ticks;
    StopRoutine("self");
    co_await NextFrame{};
    ++ticks;  // never reached
  }
  void Ping() { ++ticks; }
};

void RegisterWorkerCalls() {
  // The first handler runs plain calls, the second makes routines. An empty Routine stands for an
  // unknown name, which makes StartRoutine return false.
  SetNamedCalls(typeid(Worker), {[](Behaviour& b, std::string_view n) {
                                   if (n != "Ping") return false;
                                   static_cast<Worker&>(b).Ping();
                                   return true;
                                 },
                                 [](Behaviour& b, std::string_view n) {
                                   return n == "Ticker" ? static_cast<Worker&>(b).Ticker() : Routine{};
                                 }});
}

struct SecondsCase {
  float wait;
  float timeScale;
  std::vector<uint64_t> frames;  // frames at which the routine resumed within 130 frames of 1/60 s
};

class RoutineSeconds : public ::testing::TestWithParam<SecondsCase> {};

TEST_P(RoutineSeconds, ResumeAtTheFirstFrameTheScaledTimeIsReached) {
  const SecondsCase& c = GetParam();
  Engine e;
  std::vector<uint64_t> frames;
  Worker& w = e.CreateObject("w").Add<Worker>();
  w.frames = &frames;
  e.SetTimeScale(c.timeScale);
  w.StartRoutine(w.Every(c.wait));
  RunFrames(e, 130);
  EXPECT_EQ(frames, c.frames);
}

// At scale 2 each frame adds 1/30 s, so a 1 s wait ends every 30 frames. At scale 0 the scaled
// time stands still and nothing resumes. The 2 s wait would end again at frame 240, beyond the 130
// run.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineSeconds,
                         ::testing::Values(SecondsCase{1.0f, 1.0f, {60, 120}}, SecondsCase{2.0f, 1.0f, {120}},
                                           SecondsCase{1.0f, 2.0f, {30, 60, 90, 120}}, SecondsCase{1.0f, 0.0f, {}}));

TEST(Routine, ZeroWaitResumesEveryFrame) {
  Engine e;
  std::vector<uint64_t> frames;
  Worker& w = e.CreateObject("w").Add<Worker>();
  w.frames = &frames;
  w.StartRoutine(w.Every(0));
  RunFrames(e, 3);
  EXPECT_EQ(frames, (std::vector<uint64_t>{1, 2, 3}));
}

TEST(Routine, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
  Engine e;
  Worker& w = e.CreateObject("w").Add<Worker>();
  w.StartRoutine(w.Ticker());
  EXPECT_EQ(w.ticks, 1);
  RunFrames(e, 3);
  EXPECT_EQ(w.ticks, 4);
}

TEST(Routine, StopByNameStopsEveryRoutineOfThatNameOnTheObject) {
  RegisterWorkerCalls();
  Engine e;
  Object& o = e.CreateObject("w");
  Worker& a = o.Add<Worker>();
  Worker& b = o.Add<Worker>();
  Worker& other = e.CreateObject("v").Add<Worker>();
  ASSERT_TRUE(a.StartRoutine("Ticker"));
  ASSERT_TRUE(b.StartRoutine("Ticker"));
  ASSERT_TRUE(other.StartRoutine("Ticker"));
  EXPECT_FALSE(a.StartRoutine("NoSuchRoutine"));
  RunFrames(e, 1);
  a.StopRoutine("Ticker");
  RunFrames(e, 2);
  // One tick at the start and one in the frame before the stop make 2. The worker on the other
  // object also runs the two later frames: 1 + 1 + 2 = 4.
  EXPECT_EQ(a.ticks, 2);
  EXPECT_EQ(b.ticks, 2);
  EXPECT_EQ(other.ticks, 4);
}

TEST(Routine, AStopFromInsideTheRoutineEndsItAtItsWait) {
  Engine e;
  Worker& w = e.CreateObject("w").Add<Worker>();
  // The name must match the one StopsItself passes to StopRoutine.
  w.StartRoutine(w.StopsItself(), "self");
  RunFrames(e, 3);
  EXPECT_EQ(w.ticks, 1);
  EXPECT_EQ(e.scheduler().routineCount(), 0u);
}

TEST(Routine, DiesWithItsObject) {
  Engine e;
  Worker& w = e.CreateObject("w").Add<Worker>();
  w.StartRoutine(w.Ticker());
  e.Destroy(w.object());
  RunFrames(e, 1);
  EXPECT_EQ(e.scheduler().routineCount(), 0u);
  RunFrames(e, 2);  // nothing left to resume; sanitizers catch a dangling frame
}

TEST(DelayedCall, RunsTheNamedOperationOnceAfterItsDelay) {
  RegisterWorkerCalls();
  Engine e;
  Worker& w = e.CreateObject("w").Add<Worker>();
  w.Invoke("Ping", 2.0f);
  // 2 s is 120 frames of 1/60 s, so the call must still be pending after 119.
  RunFrames(e, 119);
  EXPECT_EQ(w.ticks, 0);
  RunFrames(e, 1);
  EXPECT_EQ(w.ticks, 1);
  RunFrames(e, 200);
  EXPECT_EQ(w.ticks, 1);
}

TEST(DelayedCall, CancelledOrDestroyedCallsNeverRun) {
  RegisterWorkerCalls();
  Engine e;
  Worker& w = e.CreateObject("w").Add<Worker>();
  Worker& doomed = e.CreateObject("d").Add<Worker>();
  w.Invoke("Ping", 0.1f);
  w.CancelInvoke("Ping");
  doomed.Invoke("Ping", 0.1f);
  e.Destroy(doomed.object());
  // Both calls would be due after 0.1 s, or 6 frames, so 30 frames are enough to catch one that
  // still runs.
  RunFrames(e, 30);
  EXPECT_EQ(w.ticks, 0);
  EXPECT_EQ(e.scheduler().delayedCallCount(), 0u);
}

}  // namespace
}  // namespace ql::test
