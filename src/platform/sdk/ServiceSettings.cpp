/*
 * Keeps named settings as plain text and turns them into numbers, integers or flags only when they
 * are read. The file and single assignments write to the same map, where a later value replaces an
 * earlier one, so the file has to be read before any assignment that should win. The typed readers
 * share one pattern: absent gives the fallback silently, unreadable gives it with a log line.
 */
#include "platform/sdk/ServiceSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/LoadError.h"
#include "platform/core/NumberText.h"
#include "platform/core/World.h"
#include "platform/scene_io/JsonFile.h"
#include "platform/scene_io/JsonPointer.h"

namespace platform {

ServiceSettings::ServiceSettings(World& world) noexcept : log_(world.GetLog(), "settings") {}

ServiceSettings& ServiceSettings::Of(World& world) { return world.SystemOf<ServiceSettings>(FrameStage::Render); }

void ServiceSettings::ReadFile(const std::filesystem::path& file) {
  // Passing an error code keeps the check from throwing; a path that cannot be examined counts as
  // missing.
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return;
  nlohmann::json document;
  try {
    document = JsonFile::Read(file, file.string());
  } catch (const LoadError& error) {
    log_.Error("{}; its settings are left out", error.what());
    return;
  }
  if (!document.is_object()) {
    log_.Error("{}: expected an object of setting names to values; its settings are left out", file.string());
    return;
  }
  for (const auto& [name, value] : document.items()) {
    // Each entry stands alone: a bad one is logged and the others are still taken. Strings are
    // read by value because dump would leave their quotes on.
    if (value.is_string()) {
      Set(name, value.get<std::string>());
    } else if (value.is_number() || value.is_boolean()) {
      // The JSON text of a number or flag is what the typed readers parse later: true is kept as
      // "true", 5 as "5".
      Set(name, value.dump());
    } else {
      log_.Error("{}: {}: expected a string, a number or true/false; the setting is left out", file.string(),
                 JsonPointer::Below("", name));
    }
  }
}

std::optional<std::pair<std::string, std::string>> ServiceSettings::ParseAssignment(std::string_view text) {
  const std::size_t equals = text.find('=');
  // "a=b=c" gives "a" and "b=c", and "a=" gives an empty value, but "=b" is refused.
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  return std::pair{std::string(text.substr(0, equals)), std::string(text.substr(equals + 1))};
}

std::optional<std::string> ServiceSettings::Text(std::string_view name) const {
  const auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

std::string ServiceSettings::TextOr(std::string_view name, std::string_view fallback) const {
  return Text(name).value_or(std::string(fallback));
}

double ServiceSettings::NumberOr(std::string_view name, double fallback) const {
  const std::optional<std::string> text = Text(name);
  if (!text) return fallback;
  if (const auto value = ParseWhole<double>(*text)) return *value;
  ReportUnreadable(name, *text, "a number", fmt::format("{}", fallback));
  return fallback;
}

long long ServiceSettings::IntegerOr(std::string_view name, long long fallback) const {
  const std::optional<std::string> text = Text(name);
  if (!text) return fallback;
  if (const auto value = ParseWhole<long long>(*text)) return *value;
  ReportUnreadable(name, *text, "an integer", fmt::format("{}", fallback));
  return fallback;
}

bool ServiceSettings::FlagOr(std::string_view name, bool fallback) const {
  const std::optional<std::string> text = Text(name);
  if (!text) return fallback;
  // Only these exact spellings count; "True" or "1" is reported and reads as the fallback.
  if (*text == "true") return true;
  if (*text == "false") return false;
  ReportUnreadable(name, *text, "true or false", fallback ? "true" : "false");
  return fallback;
}

void ServiceSettings::ReportUnreadable(std::string_view name, std::string_view text, std::string_view expected,
                                       std::string_view fallback) const {
  log_.Error("{}: expected {}, got \"{}\"; using {}", name, expected, text, fallback);
}

std::string ServiceSettings::Masked(std::string_view secret) {
  constexpr std::size_t kShown = 4;
  constexpr std::size_t kShortest = 2 * kShown;
  if (secret.empty()) return "(none)";
  // Eight characters are the least that show an end: "abcdefgh" reads "****efgh", while seven
  // letters read "****".
  if (secret.size() < kShortest) return "****";
  return "****" + std::string(secret.substr(secret.size() - kShown));
}

}  // namespace platform
