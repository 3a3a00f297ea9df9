/*
 * Keeps two knob images in step with one stored on/off setting. No copy of the value is held here:
 * each press reads the store, writes the opposite and redraws the knobs.
 */
#include "ui/SettingSwitch.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/store/KeyValueStore.h"
#include "shared/PlayerSettings.h"

void SettingSwitch::OnCreated() {
  if (!KnowsItsSetting()) {
    platform::ModuleLog(GetWorld().GetLog(), "settings")
        .Error("{}: the switch's key \"{}\" names no player setting; it switches nothing", GetTransform().Path(), key);
    return;
  }
  ShowKnobs(PlayerSettings::IsOn(GetWorld().Store(), key, &GetWorld().GetLog()));
}

void SettingSwitch::Toggle() {
  // An unknown key is dropped silently, since OnCreated() has already logged it; going on would
  // write a key that no player setting reads.
  if (!KnowsItsSetting()) return;
  platform::KeyValueStore& store = GetWorld().Store();
  const bool settingOn = !PlayerSettings::IsOn(store, key, &GetWorld().GetLog());
  store.SetInt(key, settingOn ? 1 : 0);
  ShowKnobs(settingOn);
}

bool SettingSwitch::KnowsItsSetting() const { return PlayerSettings::Find(key) != nullptr; }

void SettingSwitch::ShowKnobs(bool settingOn) const {
  if (on) on->SetEnabled(settingOn);
  if (off) off->SetEnabled(!settingOn);
}
