#include "shared/LevelShared.h"

void LevelShared::ResetStatics() {
  fire = false;
  noThanksBool = true;
  camTranform = nullptr;
  inShoot = false;
  zoomValue = 0.0f;
  winAnim = false;
  explosionHit = 0;
  bammHit = 0;
  coinsAnim = nullptr;
}
