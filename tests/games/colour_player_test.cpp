// The Colour jump ball: the floor, the tap, the contacts by tag, the gate and the changer, the
// best score, the game over's lowered floor, the revival and the class-wide score's resets.
#include <set>
#include <vector>

#include "game_fixture.h"
#include "games/colour/colour.h"
#include "platform/ads/local_ad_network.h"
#include "platform/device/device_service.h"
#include "platform/render/camera.h"
#include "shell/game_manager.h"
#include "shell/music_vibrate.h"

namespace quillop::test {
namespace {

// Exercises the ball's rules on the loaded scene by putting the ball at a chosen height, dropping
// a tagged trigger on it and running frames. The usual order is ClearCourse, Hold, Probe,
// Frames(1), then the checks; Hold runs a frame of its own, so a probe placed before it could be
// met too early. The score is class-wide and outlives a scene, so it is zeroed on both sides of a
// test. The ball and body pointers belong to the open scene and must be fetched again after
// another Open.
class ColourBall : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    player::score = 0;
    Open(4);
    ball = engine().FindFirst<player>();
    ASSERT_NE(ball, nullptr);
    body = ball->circle.get();
    ASSERT_NE(body, nullptr);
  }
  void TearDown() override {
    player::score = 0;  // class-wide: the next test starts from a fresh app
    GameFixture::TearDown();
  }
  // Clears the course, so that the ball meets only what a test puts in its way.
  void ClearCourse() {
    std::vector<obstacle*> all;
    engine().FindAll(all);
    // The list is gathered first, so destroying does not disturb the search that found the
    // obstacles.
    for (obstacle* o : all) engine().Destroy(o->object());
    Frames(1);
  }
  // Holds the ball still at `at`, gravity off.
  void Hold(ql::Vec3 at) {
    // Gravity stays off after the hold; a test that needs a fall turns it on again. The frame at
    // the end also runs the camera and the obstacles, so a hold can by itself end the round or
    // remove an obstacle the ball has left behind.
    body->SetGravityScale(0);
    body->SetVelocity({0, 0});
    ball->object().SetPosition(at);
    Frames(1);
  }
  // A trigger with `tag` where the ball is: the ball meets it in the next physics step.
  ql::Object& Probe(const char* tag, ql::Vec3 at) {
    // The box reaches 0.25 from its centre on both axes. A gate or changer is destroyed by the
    // contact, so the returned reference must not be used after that frame; tests that ask whether
    // it is gone keep an ObjectRef instead.
    ql::Object& o = engine().CreateObject(std::string("probe-") + tag);
    o.SetTag(tag);
    o.SetPosition(at);
    auto& box = o.Add<ql::BoxCollider2D>();
    box.isTrigger = true;
    box.size = {0.5f, 0.5f};
    return o;
  }
  // Takes a pointer to the player's member, so one helper serves tap, score and Out. The count
  // runs on from earlier plays, which is why tests compare it with a value read beforehand.
  int Plays(ql::Ref<ql::AudioPlayer> MusicVibrate::*p) { return (MusicVibrate::Instance->*p)->playCount(); }
  int Vibrations() { return ql::DeviceOf(engine())->vibrationCount(); }
  float Y() { return ball->object().position().y; }

  player* ball = nullptr;
  ql::Rigidbody2D* body = nullptr;
};

TEST_F(ColourBall, RestsOnTheFloorUntilTheFirstTapHoweverLongItWaits) {
  ASSERT_TRUE(ball->Colorbump->activeInHierarchy());
  EXPECT_EQ(ball->bestLabel->object().Get<ql::CanvasGroup>()->alpha, 1);
  for (int i = 0; i < 30; ++i) {
    Frames(100);
    // Compared exactly, because the floor sets the height rather than letting it settle near -3.
    // Thirty rounds of 100 frames, at 0.02 s a frame, make a minute of waiting.
    ASSERT_EQ(Y(), -3.0f) << "after " << (i + 1) * 2 << " s";
    // The floor also stops the fall, so the body never sinks below it inside a physics step.
    ASSERT_GE(body->velocity().y, -9.81f * body->gravityScale * kStep - 1e-4f);
  }
  EXPECT_TRUE(ball->Colorbump->activeInHierarchy());
  EXPECT_EQ(ball->scoreLabel->text, "0");  // the scene's text until the first point
}

TEST_F(ColourBall, AWaitOnTheFloorCannotReachAnythingUnderIt) {
  ql::Vec3 p = ball->object().position();
  // Makes PINK a foreign colour for certain; had the ball been pink, a contact would pass
  // unnoticed. The probe's top edge is at -4.2 + 0.25 = -3.95, which is 0.95 below the centre of
  // the resting ball.
  ball->currentcolor = "BLUE";
  Probe("PINK", {p.x, -4.2f, 0});  // 1.2 below the floor: out of the resting ball's reach
  Frames(600);
  EXPECT_TRUE(ball->gameplay);
}

struct TapCase {
  const char* name;
  ql::Vec2 before;
};

class ColourTap : public ColourBall, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ColourTap, ATapReplacesTheWholeVelocity) {
  ClearCourse();
  Hold({0, 0, 0});
  // Set after the hold, which would have zeroed it. With gravity off nothing else changes the
  // speed, so the result can be compared exactly: {3, -7} must become {0, jumpforce}, with the
  // sideways part gone and the fall not subtracted.
  body->SetVelocity(GetParam().before);
  int taps = Plays(&MusicVibrate::tap);
  PressFrame();
  EXPECT_EQ(body->velocity(), ql::Vec2(0, static_cast<float>(ball->jumpforce)));
  EXPECT_EQ(Plays(&MusicVibrate::tap), taps + 1);
  EXPECT_FALSE(ball->Colorbump->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(Colour, ColourTap,
                         ::testing::Values(TapCase{"AtRest", {0, 0}}, TapCase{"DriftingAndFalling", {3, -7}},
                                           TapCase{"DriftingLeftAndRising", {-2, 12}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ContactCase {
  const char* tag;
  bool fatal;
};

class ColourContact : public ColourBall, public ::testing::WithParamInterface<ContactCase> {};

// The tag is matched exactly and in its case: for a YELLOW ball even "yellow" is fatal, as are
// "Untagged" and "obstacles". A new trigger on the ball's path therefore ends the round unless its
// tag is handled. The log line appears only for a fatal contact, and no contact here gives a point
// or a coin.
TEST_P(ColourContact, OwnColourIsHarmlessAnyOtherTagEndsTheRound) {
  ClearCourse();
  Hold({0, 4, 0});
  ball->currentcolor = "YELLOW";
  int outs = Plays(&MusicVibrate::Out);
  Probe(GetParam().tag, {0, 4, 0});
  Frames(1);
  EXPECT_EQ(ball->gameplay, !GetParam().fatal);
  EXPECT_EQ(ball->Revivemenu->activeInHierarchy(), GetParam().fatal);
  EXPECT_EQ(Plays(&MusicVibrate::Out), outs + (GetParam().fatal ? 1 : 0));
  EXPECT_EQ(engine().log().Contains(std::string("touched '") + GetParam().tag + "'"), GetParam().fatal);
  EXPECT_EQ(player::score, 0);
  EXPECT_EQ(ball->coin, 0);
}

INSTANTIATE_TEST_SUITE_P(Colour, ColourContact,
                         ::testing::Values(ContactCase{"YELLOW", false}, ContactCase{"BLUE", true},
                                           ContactCase{"PINK", true}, ContactCase{"PURPLE", true},
                                           ContactCase{"yellow", true}, ContactCase{"Untagged", true},
                                           ContactCase{"obstacles", true}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(ColourBall, EachGateScoresOnceAndPlacesOneObstacleElevenAbove) {
  ClearCourse();
  Hold({0, 7.5f, 0});
  int sounds = Plays(&MusicVibrate::score);
  ql::Object& gate = Probe("Scored", {0, 7.5f, 0});
  // Taken before the contact, because the gate is gone after the next frame and the plain
  // reference with it.
  ql::ObjectRef gateRef(&gate);
  Frames(1);
  EXPECT_EQ(player::score, 1);
  EXPECT_EQ(ball->scoreLabel->text, "1");
  EXPECT_EQ(Plays(&MusicVibrate::score), sounds + 1);
  EXPECT_EQ(gateRef.get(), nullptr);
  std::vector<obstacle*> placed;
  engine().FindAll(placed);
  ASSERT_EQ(placed.size(), 1u);
  ql::Object& next = placed[0]->object();
  EXPECT_EQ(next.position(), ql::Vec3(0, 7.5f + player::kNextObstacleAbove, 0));
  EXPECT_EQ(next.rotation(), ql::Quat::Identity());
  // Staying in the same place scores nothing more.
  Frames(20);
  EXPECT_EQ(player::score, 1);
  engine().FindAll(placed);
  EXPECT_EQ(placed.size(), 1u);
}

// Thirty draws make a missed template very unlikely: were the three drawn evenly, the chance would
// be about 3 x (2/3)^30, under two in a hundred thousand. Comparing whole sets catches a missing
// name as well as a foreign one.
TEST_F(ColourBall, GatesDrawEveryTemplateAndNeverAnotherThing) {
  ClearCourse();
  std::set<std::string> names;
  for (int i = 0; i < 30; ++i) {
    float y = 30.0f * static_cast<float>(i + 1);
    Hold({0, y, 0});
    Probe("Scored", {0, y, 0});
    Frames(1);
    std::vector<obstacle*> placed;
    engine().FindAll(placed);
    for (obstacle* o : placed) names.insert(o->object().name());
    // Emptied again so that the next round finds only its own obstacle. This is a second loop
    // because the names must be read while the objects still exist.
    for (obstacle* o : placed) engine().Destroy(o->object());
  }
  EXPECT_EQ(player::score, 30);
  EXPECT_EQ(names, (std::set<std::string>{"colour_ring", "colour_cross", "colour_bars"}));
}

TEST_F(ColourBall, AGateWithNoTemplatesScoresAndPlacesNothing) {
  ClearCourse();
  // The point must not depend on there being something to place next.
  ball->obstacles.clear();  // a scene fault
  Hold({0, 7.5f, 0});
  Probe("Scored", {0, 7.5f, 0});
  Frames(1);
  EXPECT_EQ(player::score, 1);
  std::vector<obstacle*> placed;
  engine().FindAll(placed);
  EXPECT_TRUE(placed.empty());
}

TEST_F(ColourBall, TheChangerGivesACoinAndAColourThatMayBeTheSame) {
  ClearCourse();
  const std::pair<const char*, ql::Color> tints[] = {
      {"BLUE", ball->blue}, {"YELLOW", ball->yellow}, {"PINK", ball->pink}, {"PURPLE", ball->purple}};
  // Both outcomes have to turn up in 40 draws. With four colours drawn evenly, never repeating the
  // current one has a chance of (3/4)^40, about one in a hundred thousand.
  int same = 0, changed = 0;
  for (int i = 0; i < 40; ++i) {
    float y = 5.0f * static_cast<float>(i + 1);
    Hold({0, y, 0});
    std::string before = ball->currentcolor;
    ql::ObjectRef changer(&Probe("ColorChanger", {0, y, 0}));
    Frames(1);
    // Exactly one coin a changer: it is destroyed by the contact, so it cannot pay again in a
    // later frame.
    ASSERT_EQ(ball->coin, i + 1);
    EXPECT_EQ(changer.get(), nullptr);
    (ball->currentcolor == before ? same : changed)++;
    bool known = false;
    for (const auto& [name, tint] : tints)
      if (ball->currentcolor == name) {
        known = true;
        // The name decides which contacts are fatal and the tint is what the player sees, so the
        // two must change together.
        EXPECT_EQ(ball->sr->color, tint);
      }
    EXPECT_TRUE(known) << ball->currentcolor;
  }
  EXPECT_GT(same, 0);
  EXPECT_GT(changed, 0);
  EXPECT_EQ(player::score, 0);
  EXPECT_TRUE(ball->gameplay);
}

TEST_F(ColourBall, ABeatenBestIsStoredAtOnceAndTheBestLabelHidesAtTheFirstPoint) {
  // Stored before a second Open because the ball takes up the best when its scene loads; the one
  // opened by SetUp had already done so.
  prefs().SetInt("Colorswitchbest", 3);
  Open(4);
  ball = engine().FindFirst<player>();
  body = ball->circle.get();
  EXPECT_EQ(ball->best, 3);
  EXPECT_EQ(ball->bestLabel->text, "3");
  ClearCourse();
  ql::CanvasGroup* group = ball->bestLabel->object().Get<ql::CanvasGroup>();
  for (int i = 1; i <= 4; ++i) {
    float y = 20.0f * static_cast<float>(i);
    Hold({0, y, 0});
    Probe("Scored", {0, y, 0});
    Frames(1);
    // Points 1 to 3 leave the stored 3 alone, since equalling the best is not beating it; the
    // fourth writes 4 in the same frame, before any game over.
    EXPECT_EQ(prefs().GetInt("Colorswitchbest"), i <= 3 ? 3 : i);
    if (i == 1) {
      Frames(1);  // the frame after the first point hides the best
      EXPECT_EQ(group->alpha, 0);
    }
  }
  EXPECT_EQ(ball->best, 4);
  ball->GameOver();
  EXPECT_EQ(ball->bestLabel->text, "4");
  ball->Gamescreenactive();
  EXPECT_EQ(group->alpha, 1);
}

TEST_F(ColourBall, GameOverLowersTheFloorFiveAndIgnoresTapsAndContactsUntilTheRevival) {
  ClearCourse();
  Hold({0, 7, 0});
  // Turned back on after the hold so that the ball falls to the lowered floor once the round is
  // over.
  body->SetGravityScale(1.6f);
  ball->currentcolor = "BLUE";
  int outs = Plays(&MusicVibrate::Out), vibrations = Vibrations();
  ql::Object& segment = Probe("PINK", {0, 7, 0});
  Frames(1);
  ASSERT_FALSE(ball->gameplay);
  float ended = Y();
  EXPECT_FLOAT_EQ(ball->clamp, ended - player::kFloorDropOnGameOver);
  EXPECT_EQ(Vibrations(), vibrations + 1);
  // Removed so that the contacts still to come are those of the gate and the PURPLE probe, placed
  // where the ball is after the round has ended.
  engine().Destroy(segment);
  int taps = Plays(&MusicVibrate::tap);
  for (int i = 0; i < 10; ++i) {
    PressFrame();
    Release();
  }
  EXPECT_EQ(Plays(&MusicVibrate::tap), taps);
  Probe("Scored", ball->object().position());
  Probe("PURPLE", ball->object().position());
  // Four seconds, long enough for the ball to land. The unchanged score and the single Out sound
  // show that both probes were ignored.
  Frames(200);
  EXPECT_EQ(player::score, 0);
  EXPECT_EQ(Plays(&MusicVibrate::Out), outs + 1);
  EXPECT_EQ(Y(), ball->clamp);
  ql::Object* cam = engine().FindWithTag("MainCamera");
  EXPECT_FLOAT_EQ(cam->position().y, Y() + followcam::kAboveFallenBall);

  // Exactly the price of a revival, so the purse must end at 0.
  GameManager::singleton->Coin = 50;
  float floor = ball->clamp;
  // Counted before and after, to show that the revival neither builds new obstacles nor removes
  // old ones. The ball keeps its place and colour too.
  size_t objects = engine().objectCount();
  std::string colour = ball->currentcolor;
  ball->paycoinbtn();
  EXPECT_EQ(GameManager::singleton->Coin, 0);
  EXPECT_TRUE(ball->gameplay);
  EXPECT_FALSE(ball->showrevivemenu);
  EXPECT_FALSE(ball->Revivemenu->activeInHierarchy());
  EXPECT_EQ(Y(), floor);
  EXPECT_EQ(engine().objectCount(), objects);
  EXPECT_EQ(ball->currentcolor, colour);
  // The next tap lifts the ball from the lowered floor, which stays where it is.
  PressFrame();
  Release();
  EXPECT_GT(Y(), floor);
  Frames(150);
  EXPECT_EQ(Y(), floor);
  EXPECT_EQ(ball->clamp, floor);
}

// Revived at once or after a wait, the ball comes to rest on the lowered floor inside the picture,
// above the banner: the camera never rises away from a floor it cannot see.
TEST_F(ColourBall, ARevivedBallRestsOnScreenAboveTheBanner) {
  // Waits of 0, 0.1 and 3 seconds, so the revival comes before, during and after the fall.
  for (int waitFrames : {0, 5, 150}) {
    SCOPED_TRACE(waitFrames);
    ClearCourse();
    ql::Object* cam = engine().FindWithTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    Hold({0, 0.07f, 0});
    body->SetGravityScale(1.6f);
    // A revival uses up the offer, so without this the later passes would go straight to the
    // summary instead of repeating the first.
    ball->showrevivemenu = true;
    ball->GameOver();
    ASSERT_FALSE(ball->gameplay);
    Frames(waitFrames);
    ball->Continue();
    Frames(200);  // falls to the floor and rests there
    ASSERT_EQ(Y(), ball->clamp);
    ql::Camera* camera = ql::Camera::Main(engine());
    // A little more than the ball's own 0.22, which leaves a margin at both edges. Screen heights
    // count upwards from the bottom, where the banner lies.
    const float radius = 0.3f;
    ql::Vec3 low = camera->WorldToScreenPoint({0, Y() - radius, 0});
    ql::Vec3 high = camera->WorldToScreenPoint({0, Y() + radius, 0});
    const float bannerTop = ads().banner().area.y + ads().banner().area.height;
    EXPECT_GT(low.y, bannerTop);
    EXPECT_LT(high.y, static_cast<float>(screen().height()));
    ball->Revivemenu->SetActive(false);
  }
}

// A game over during a finished round still plays Out but leaves the revival menu open. Continue
// spends the single offer, so the third call opens the summary instead.
TEST_F(ColourBall, EveryGameOverPlaysOutAndAfterTheRevivalTheNextOpensTheSummary) {
  int outs = Plays(&MusicVibrate::Out);
  ball->GameOver();
  ASSERT_TRUE(ball->Revivemenu->activeInHierarchy());
  ball->GameOver();  // while the round is already over
  EXPECT_EQ(Plays(&MusicVibrate::Out), outs + 2);
  EXPECT_TRUE(ball->Revivemenu->activeInHierarchy());
  ball->Continue();
  ball->GameOver();
  EXPECT_EQ(Plays(&MusicVibrate::Out), outs + 3);
  EXPECT_FALSE(ball->Revivemenu->activeInHierarchy());
  EXPECT_TRUE(ball->gameovermenu->activeInHierarchy());
  // The doubled spaces are part of the expected text.
  EXPECT_EQ(ball->coins->text, "You  got  0 coins");
}

TEST_F(ColourBall, TheCameraRisesWithTheBallAndAFallOfMoreThanTenEndsTheRound) {
  ClearCourse();
  ql::Object* cam = engine().FindWithTag("MainCamera");
  Hold({0, 20, 0});
  EXPECT_EQ(cam->position(), ql::Vec3(0, 20, -10));
  Hold({0, 10, 0});
  // The camera stays at 20 while the ball drops to 10. A gap of exactly 10 is still allowed; 9.99
  // makes it 10.01 and ends the round.
  EXPECT_EQ(cam->position().y, 20);
  EXPECT_TRUE(ball->gameplay);
  int outs = Plays(&MusicVibrate::Out);
  Hold({0, 9.99f, 0});
  EXPECT_FALSE(ball->gameplay);
  EXPECT_EQ(Plays(&MusicVibrate::Out), outs + 1);
  EXPECT_FLOAT_EQ(cam->position().y, 9.99f + followcam::kAboveFallenBall);
  EXPECT_FLOAT_EQ(ball->clamp, 9.99f - player::kFloorDropOnGameOver);
  Frames(60);
  EXPECT_EQ(Plays(&MusicVibrate::Out), outs + 1);  // the pinned camera cannot end it again
}

TEST_F(ColourBall, AnObstacleGoesOnlyOnceTheBallIsMoreThanSixAboveIt) {
  ClearCourse();
  // Placed at 10 and passed by a jump straight to 16, so the ball never touches it. At 16 the gap
  // is exactly 6 and the ring stays; at 16.01 it goes within the hold's own frame.
  ql::Object& ring = engine().Instantiate(*Template("colour_ring"), {0, 10, 0});
  ql::ObjectRef ref(&ring);
  Hold({0, 16, 0});
  Frames(1);
  EXPECT_NE(ref.get(), nullptr);
  EXPECT_FALSE(engine().log().Contains("transform.position.y"));
  Hold({0, 16.01f, 0});
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_TRUE(engine().log().Contains("transform.position.y"));
  // The course was cleared first, so any PINK left would be a segment of this ring.
  EXPECT_EQ(Tagged("PINK"), 0u);  // with everything under it
}

TEST_F(ColourBall, TheFirstObstacleLeavesTheBallsPathClearToTheFloor) {
  std::vector<obstacle*> placed;
  engine().FindAll(placed);
  ASSERT_EQ(placed.size(), 1u);
  // The floor's height plus three units of room for the turning parts. The 300 frames then give
  // them six seconds to reach a ball that never taps.
  EXPECT_GT(placed[0]->object().position().y, -3 + 3);
  Frames(300);
  EXPECT_TRUE(ball->gameplay);
}

enum class Leave { kRestart, kTwicecoin, kBackKey, kHome };
struct LeaveCase {
  const char* name;
  Leave how;
  int paid;
};

class ColourLeave : public ColourBall, public ::testing::WithParamInterface<LeaveCase> {};

// The round holds 7 coins and the purse starts empty, so the final purse is the payment alone: 7,
// or 14 when doubled. The checks read only the class-wide score and the manager, because the
// ball's scene may be gone by then.
TEST_P(ColourLeave, LeavingTheRoundPaysItsCoinsAndResetsTheScore) {
  player::score = 5;
  ball->coin = 7;
  GameManager::singleton->Coin = 0;
  switch (GetParam().how) {
    case Leave::kRestart:
      ball->Restart();
      break;
    case Leave::kTwicecoin:
      ball->twicecoin();
      break;
    case Leave::kBackKey:
      // Only queued here; the frames after the switch are what read it.
      input().QueueBack();
      break;
    case Leave::kHome:
      ball->GoHome();
      break;
  }
  Frames(2);
  EXPECT_EQ(player::score, 0);
  EXPECT_EQ(GameManager::singleton->Coin, GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Colour, ColourLeave,
                         ::testing::Values(LeaveCase{"Restart", Leave::kRestart, 7},
                                           LeaveCase{"Twicecoin", Leave::kTwicecoin, 14},
                                           LeaveCase{"BackKey", Leave::kBackKey, 7},
                                           LeaveCase{"Home", Leave::kHome, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ColourBall, AReloadByItselfKeepsTheClassWideScore) {
  player::score = 5;
  Open(4);
  EXPECT_EQ(player::score, 5);
  // Looked up afresh, since the ball member still points into the scene before the reload.
  EXPECT_EQ(engine().FindFirst<player>()->scoreLabel->text, "0");  // not written until the next point
}

TEST_F(ColourBall, TheBallHasNoWaitingFlagAndNoStartOperation) {
  const ql::ClassInfo* info = ql::ClassRegistry::Global().Find("player");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->FindField("gameover"), nullptr);
  EXPECT_EQ(info->FindField("pointbreak"), nullptr);
  EXPECT_FALSE(info->HasOperation("TapToStart"));
  // Shows that the lookup does find a registered operation, so the absence checked above means
  // something.
  EXPECT_TRUE(info->HasOperation("Continue"));
  ASSERT_NE(info->FindField("score"), nullptr);
  EXPECT_TRUE(info->FindField("score")->classWide);
}

}  // namespace
}  // namespace quillop::test
