/*
 * Applies the stored sound setting to the audio engine and the two looks on the first frame, then
 * flips all three on each press.
 */
#include "ui/SoundPref.h"

#include "platform/audio/Audio.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "shared/PlayerSettings.h"
#include "shared/StoreKeys.h"

void SoundPref::OnFirstFrame() {
  platform::World& world = GetWorld();
  Apply(PlayerSettings::IsOn(world.Store(), store_key::kSound, &world.GetLog()));
}

void SoundPref::SetSound() {
  // The flip starts from the engine's live state, so the store is brought into line with it.
  const bool soundOn = !platform::Audio::Of(GetWorld()).Enabled();
  GetWorld().Store().SetInt(store_key::kSound, soundOn ? 1 : 0);
  Apply(soundOn);
}

void SoundPref::Apply(bool soundOn) {
  platform::Audio::Of(GetWorld()).SetEnabled(soundOn);
  if (on) on->SetActive(soundOn);
  if (off) off->SetActive(!soundOn);
}
