/*
 * Feeds the dash ball field with obstacles and coins and keeps them moving. A named routine waits,
 * places pieces on the lanes and starts itself again. Each piece then slides by itself, reading
 * its speed from the spawner every frame, so a change of obstaclespeedmoment also reaches pieces
 * already on the field. Once the ball reports gameover, the spawner sets a higher speed and stops
 * the routine by name.
 */
#include "games/dashball/obstacle_spawner.h"

#include "games/dashball/dash_ball.h"
#include "games/dashball/dash_camera.h"
#include "gamekit/kept_storage.h"
#include "platform/core/engine.h"

namespace quillop {

obstaclespown::~obstaclespown() { KeptList<&obstaclespown::listPosition>::Give(*this); }

void obstaclespown::OnStart() {
  KeptList<&obstaclespown::listPosition>::Take(*this);
  // k takes -5, -3, -1, 1, 3 and 5: six lanes 2 units apart in z, centred on where the spawner
  // stands at the start.
  for (int k = -5; k <= 5; k += 2) listPosition.push_back(object().position() + ql::Vec3{0, 0, static_cast<float>(k)});
  StartRoutine(kSpawnRoutine);
}

// One run of the chain: wait, spawn, start the next run under the same name, so stopping the
// name stops whichever run is waiting.
ql::Routine obstaclespown::spawnObstacles() {
  co_await ql::WaitSeconds{timerspawn};
  ql::Engine& e = engine();
  ql::Random& random = e.random();
  const int32_t lanes = static_cast<int32_t>(listPosition.size());
  const ql::Vec3 entry{kEntry, 0, 0};
  const int32_t lane = random.Range(0, lanes);
  if (random.Unit() <= kCoinChance) {
    // Drawn again until it misses the obstacle's lane; with a single lane that could not end,
    // hence the lanes > 1 test.
    int32_t coinLane = random.Range(0, lanes);
    while (coinLane == lane && lanes > 1) coinLane = random.Range(0, lanes);
    if (ql::Object* coin = gold.get())
      e.Instantiate(*coin, listPosition[static_cast<size_t>(coinLane)] + entry, ql::Quat::AngleAxis(90, {1, 0, 0}));
  }
  const int32_t pick = random.Range(0, static_cast<int32_t>(obstacles.size()));
  if (!obstacles.empty())
    if (ql::Object* tpl = obstacles[static_cast<size_t>(pick)].get())
      e.Instantiate(*tpl, listPosition[static_cast<size_t>(lane)] + entry);
  StartRoutine(kSpawnRoutine);
}

void obstaclespown::OnUpdate() {
  const dashball* ball = engine().FindFirst<dashball>();
  if (!ball || !ball->gameover) return;
  // Written again each frame while gameover holds, so a lower speed set meanwhile lasts only until
  // the next update.
  obstaclespeedmoment = kGameOverSpeed;
  StopRoutine(kSpawnRoutine);
}

void obstaclespown::Describe(ql::ClassBuilder<obstaclespown>& c) {
  c.Field("obstacles", &obstaclespown::obstacles)
      .Field("timerspawn", &obstaclespown::timerspawn)
      .Field("obstaclespeedmoment", &obstaclespown::obstaclespeedmoment)
      .Field("gold", &obstaclespown::gold)
      .RoutineNamed<&obstaclespown::spawnObstacles>(kSpawnRoutine);
}

void movingobst::OnUpdate() {
  ql::Engine& e = engine();
  const dashcam* cam = e.FindFirst<dashcam>();
  const obstaclespown* spawner = e.FindFirst<obstaclespown>();
  if (!cam || !cam->camerarotatefinish || !spawner) return;
  object().Translate({-spawner->obstaclespeedmoment * e.time().deltaTime, 0, 0});
}

void movingobst::OnBecameInvisible() { engine().Destroy(object()); }

}  // namespace quillop
