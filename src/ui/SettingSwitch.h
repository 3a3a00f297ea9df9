#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"

// One of the player's stored on/off settings as a switch: an on knob and an
// off knob, one of them shown, as the vibration switch has. Each press turns
// the setting over and stores it at once, so the next level plays with it.
class SettingSwitch final : public platform::Component {
 public:
  // The setting's store key, one the command line's --setting knows as well.
  std::string key;
  platform::Handle<platform::Image> on;
  platform::Handle<platform::Image> off;

  void Toggle();

  static void Describe(platform::TypeBuilder<SettingSwitch>& type) {
    type.Name("SettingSwitch")
        .Field("key", &SettingSwitch::key)
        .Field("on", &SettingSwitch::on)
        .Field("off", &SettingSwitch::off)
        .Operation("Toggle", &SettingSwitch::Toggle);
  }

 protected:
  // The knobs show the stored setting as soon as the switch is shown, before its first frame is drawn.
  void OnCreated() override;

 private:
  [[nodiscard]] bool KnowsItsSetting() const;
  void ShowKnobs(bool settingOn) const;
};
