// The persistent wallet and level meter that every game and the hub share.
#pragma once

#include "platform/data/class_registry.h"

namespace quillop {

class GameManager : public ql::BehaviourOf<GameManager> {
 public:
  static GameManager* singleton;  // the live instance, or none

  int32_t Coin = 0;
  float Level = 0;
  int32_t firsttym = 0;  // kept for scenes that set it; the first-run flag lives in the store

  GameManager() = default;
  GameManager(const GameManager& other) = default;
  ~GameManager() override;

  // Adds `amt` (negative to charge) and stores the balance at once.
  void AddCoin(int amt);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void OnDestroy() override;

  static void Describe(ql::ClassBuilder<GameManager>& c);

 private:
  void SaveLevel();
  // Replaces the pending reminder with one due 6 to 11 whole hours from now.
  void notify();
};

}  // namespace quillop
