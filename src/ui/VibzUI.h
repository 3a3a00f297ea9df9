#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class GameObject;
}

// The gameplay vibration flag, and a second toggle that also switches the
// haptics engine itself (so it silences the button taps too) without storing
// anything. The phone's back key quits from here.
class VibzUI final : public platform::Component {
 public:
  // Gameplay haptics (shots, hits, the level's end, props) play only while set;
  // button-press haptics do not ask.
  static inline bool vibro = true;

  // `icon`: the pressed button's object; its image dims while vibration is off.
  void SetVibro(platform::Handle<platform::GameObject> icon);
  // Full alpha for the image on `icon` while vibration is on, half while off.
  static void ShowIconState(const platform::Handle<platform::GameObject>& icon, bool vibrationOn);

  static void ResetStatics();

  static void Describe(platform::TypeBuilder<VibzUI>& type) {
    type.Name("VibzUI").Operation("SetVibro", &VibzUI::SetVibro);
  }

 protected:
  void OnFrame() override;
};
