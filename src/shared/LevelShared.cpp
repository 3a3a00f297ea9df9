#include "shared/LevelShared.h"

void LevelShared::ResetStatics() {
  ResetForNewLevel();
  noThanksBool = true;
  camTranform = nullptr;
  coinsAnim = nullptr;
}

void LevelShared::ResetForNewLevel() {
  fire = false;
  inShoot = false;
  zoomValue = 0.0f;
  winAnim = false;
  explosionHit = 0;
  bammHit = 0;
}
