/*
 * Loads the stored vibration setting into VibzUI::vibro, then lets each press flip the flag, the
 * images and the store together.
 */
#include "ui/VibroPref.h"

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "shared/StoreKeys.h"
#include "ui/VibzUI.h"

void VibroPref::OnFirstFrame() {
  // With nothing stored the default 1 counts as on; zero or a negative number reads as off.
  const int stored = GetWorld().Store().GetInt(store_key::kVibration, 1);
  VibzUI::vibro = stored > 0;
  ShowImages(stored > 0);
}

void VibroPref::SetVibro(platform::Handle<platform::GameObject> /*icon*/) {
  VibzUI::vibro = !VibzUI::vibro;
  ShowImages(VibzUI::vibro);
  GetWorld().Store().SetInt(store_key::kVibration, VibzUI::vibro ? 1 : 0);
}

void VibroPref::ShowImages(bool vibrationOn) const {
  on->SetEnabled(vibrationOn);
  off->SetEnabled(!vibrationOn);
}
