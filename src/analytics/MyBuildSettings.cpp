/*
 * Copies the switches between their fields and the key-value store by walking one table, loading
 * them on creation.
 */
#include "analytics/MyBuildSettings.h"

#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace Tarnwick::Scripts::Settings {

void MyBuildSettings::OnCreated() { Load(); }

void MyBuildSettings::Load() {
  const platform::KeyValueStore& store = GetWorld().Store();
  for (const auto& [name, member] : kSwitches) this->*member = store.GetInt(KeyOf(name), 0) == 1;
}

void MyBuildSettings::Save() {
  platform::KeyValueStore& store = GetWorld().Store();
  // Off is written too, so a 1 from an earlier save does not linger.
  for (const auto& [name, member] : kSwitches) store.SetInt(KeyOf(name), this->*member ? 1 : 0);
}

}  // namespace Tarnwick::Scripts::Settings
