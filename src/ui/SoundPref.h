#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

// The stored sound switch ("Sound", 1 on, 0 off), on the start screen and on
// the level's HUD: an on look and an off look, one of them shown. It
// switches the game's whole sound when it starts and on each press.
class SoundPref final : public platform::Component {
 public:
  // Active while the sound is on; optional.
  platform::Handle<platform::GameObject> on;
  // Active while the sound is off; optional.
  platform::Handle<platform::GameObject> off;

  // Toggles the sound and stores the switch.
  void SetSound();

  static void Describe(platform::TypeBuilder<SoundPref>& type) {
    type.Name("SoundPref")
        .Field("on", &SoundPref::on)
        .Field("off", &SoundPref::off)
        .Operation("SetSound", &SoundPref::SetSound);
  }

 protected:
  void OnFirstFrame() override;

 private:
  void Apply(bool soundOn);
};
