#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/log/ModuleLog.h"

namespace platform {

class World;

// The outside services' keys, ad-unit ids and simulation settings, by name.
// They come from `settings.json` in the data directory (one flat JSON object
// of names to strings, numbers or flags), then from `--setting NAME=VALUE` on
// the command line, which wins. Keys and ids live here and nowhere in the
// code; when one has to reach the log, it goes through Masked.
//
// A world system so that a service or the game's own start-up reads the same
// settings everywhere; a world that has none reads every setting as absent.
class ServiceSettings final : public WorldSystem {
 public:
  static constexpr const char* kFileName = "settings.json";

  explicit ServiceSettings(World& world) noexcept;
  [[nodiscard]] static ServiceSettings& Of(World& world);

  // Adds the file's settings. A missing file adds nothing; a malformed one, or
  // a value that is neither a string, a number nor a flag, is logged with the
  // file and the place in it and left out, and the game goes on without it.
  void ReadFile(const std::filesystem::path& file);
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }

  // "NAME=VALUE" split at the first "="; none when there is no "=" or no name.
  [[nodiscard]] static std::optional<std::pair<std::string, std::string>> ParseAssignment(std::string_view text);

  // Every setting, by name, as read and set.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> Values() const {
    return {values_.begin(), values_.end()};
  }
  [[nodiscard]] std::optional<std::string> Text(std::string_view name) const;
  [[nodiscard]] std::string TextOr(std::string_view name, std::string_view fallback) const;
  // A setting that is there but is not a number (or "true"/"false") is logged
  // and reads as the fallback.
  [[nodiscard]] double NumberOr(std::string_view name, double fallback) const;
  [[nodiscard]] long long IntegerOr(std::string_view name, long long fallback) const;
  [[nodiscard]] bool FlagOr(std::string_view name, bool fallback) const;
  // The log line for a setting of the wrong shape, for readers of their own.
  void ReportUnreadable(std::string_view name, std::string_view text, std::string_view expected,
                        std::string_view fallback) const;

  // What the log may show of a key or id: at most its last four characters,
  // and nothing of one so short that four would give most of it away; an
  // empty one reads "(none)".
  [[nodiscard]] static std::string Masked(std::string_view secret);

  void Step(World&) override {}

 private:
  ModuleLog log_;
  std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
