#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

// The stored vibration switch ("Vibro", 1 on, 0 off): an on image and an off
// image, one of them shown. It sets the gameplay haptics flag when it starts
// and on each toggle; the haptics engine's own switch stays as it is, so the
// button-press taps go on either way.
class VibroPref final : public platform::Component {
 public:
  platform::Handle<platform::Image> on;
  platform::Handle<platform::Image> off;

  // Toggles the setting and stores it; the pressed button's image is not needed.
  void SetVibro(platform::Handle<platform::GameObject> icon);

  static void Describe(platform::TypeBuilder<VibroPref>& type) {
    type.Name("VibroPref")
        .Field("on", &VibroPref::on)
        .Field("off", &VibroPref::off)
        .Operation("SetVibro", &VibroPref::SetVibro);
  }

 protected:
  void OnFirstFrame() override;

 private:
  void ShowImages(bool vibrationOn) const;
};
