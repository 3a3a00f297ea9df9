#pragma once

// How far the running level has got, as the rest of the game may read it: a
// copy taken at one moment, so nothing outside the level controller can change
// the level by holding it.
struct LevelProgress {
  // The player may aim: the intro is over and the level has not ended.
  bool playing = false;
  // A fired bullet is still in flight.
  bool bulletInFlight = false;
  // The level has been won or lost.
  bool over = false;
  // The player has asked for another level, a retry or a restart.
  bool leaving = false;
  int targetsKilled = 0;
  int targetsToKill = 0;
  int bulletsSpent = 0;
  int bullets = 0;
  // Zoom progress: 0 unzoomed; the shot timer fills from 1 and fires at 2.
  float zoom = 0.0f;

  [[nodiscard]] bool EveryTargetKilled() const noexcept { return targetsKilled == targetsToKill; }
  [[nodiscard]] int BulletsLeft() const noexcept { return bullets - bulletsSpent; }
};
