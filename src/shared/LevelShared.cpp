/*
 * Resets the shared level state; the per-level reset leaves noThanksBool and the registered
 * handles alone, the full one resets them too.
 */
#include "shared/LevelShared.h"

void LevelShared::ResetStatics() {
  ResetForNewLevel();
  noThanksBool = true;
  camTranform = nullptr;
  coinsAnim = nullptr;
  switch_Buttons = nullptr;
  mask_Menu = nullptr;
  bonus_Menu = nullptr;
}

void LevelShared::ResetForNewLevel() {
  fire = false;
  inShoot = false;
  zoomValue = 0.0f;
  winAnim = false;
  explosionHit = 0;
  bammHit = 0;
}
