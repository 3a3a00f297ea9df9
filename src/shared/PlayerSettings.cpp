/*
 * Looks up, parses and reads the player's integer switches against one table of keys, ranges and
 * defaults. Parse refuses text that does not fit, while Read brings a stored value into range and
 * warns about it.
 */
#include "shared/PlayerSettings.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/log/ModuleLog.h"
#include "platform/store/KeyValueStore.h"
#include "shared/StoreKeys.h"

namespace {

// Sound is the one switch that is on without an entry; the others keep Setting's fallback of 0.
constexpr std::array kSettings{
    PlayerSettings::Setting{.key = store_key::kReducedMotion},
    PlayerSettings::Setting{.key = store_key::kColorBlindMarkers},
    PlayerSettings::Setting{.key = store_key::kSound, .fallback = 1},
};

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and is not the
// caller's to free.
const PlayerSettings::Setting* PlayerSettings::Find(std::string_view key) noexcept {
  const auto found = std::ranges::find(kSettings, key, &Setting::key);
  return found == kSettings.end() ? nullptr : &*found;
}

std::optional<int> PlayerSettings::Parse(const Setting& setting, std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "1x" stops at the x and is refused, as are an empty text and
  // "+1".
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < setting.lowest || value > setting.highest) return std::nullopt;
  return value;
}

std::string PlayerSettings::Expected(const Setting& setting) {
  if (setting.highest == setting.lowest + 1) {
    return std::to_string(setting.lowest) + " or " + std::to_string(setting.highest);
  }
  return "a whole number from " + std::to_string(setting.lowest) + " to " + std::to_string(setting.highest);
}

int PlayerSettings::Read(const platform::KeyValueStore& store, std::string_view key, platform::Log* log) {
  const Setting* setting = Find(key);
  // An unknown key gives 0 and a known key without an entry its fallback, both without a log line.
  if (setting == nullptr || !store.HasKey(key)) return setting == nullptr ? 0 : setting->fallback;
  // GetInt gives the default for an entry of another kind, so a second read
  // with another default tells a stored int from one of the wrong kind.
  const int stored = store.GetInt(key, setting->lowest - 1);
  // With a lowest of 0, an entry of another kind gives -1 and then 0, following the default; a
  // stored -1 gives -1 both times and goes on to the clamp.
  if (stored == setting->lowest - 1 && store.GetInt(key, setting->lowest) == setting->lowest) {
    if (log != nullptr) {
      platform::ModuleLog(*log, "settings")
          .Warn("the stored \"{}\" is not a whole number; it is read as {}", key, setting->fallback);
    }
    return setting->fallback;
  }
  const int read = std::clamp(stored, setting->lowest, setting->highest);
  if (read != stored && log != nullptr) {
    platform::ModuleLog(*log, "settings")
        .Warn("the stored \"{}\" {} is not {}; it is read as {}", key, stored, Expected(*setting), read);
  }
  return read;
}
