/*
 * Turns named text settings into the behaviour of the simulated ad network. It starts from the
 * built-in defaults and overwrites them one by one, so a value that is absent or cannot be read
 * leaves its default standing. Ranges are not checked here.
 */
#include "platform/sdk/MediationSimulation.h"

#include <string_view>

#include "platform/core/NumberText.h"
#include "platform/sdk/ServiceSettings.h"

namespace platform {
namespace {

// "204,-1009": none when a piece is not an integer.
std::optional<std::vector<int>> CodesOf(std::string_view text) {
  std::vector<int> codes;
  // Takes one piece a turn: "204,-1009" gives 204, then -1009. Empty text gives an empty list,
  // which is an answer and not a failure.
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    const std::optional<int> code = ParseWhole<int>(piece);
    // One bad piece rejects the whole list, so a half-read list never replaces the default codes.
    if (!code) return std::nullopt;
    codes.push_back(*code);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  return codes;
}

}  // namespace

MediationSimulation MediationSimulation::FromSettings(const ServiceSettings& settings) {
  MediationSimulation simulation;
  auto number = [&settings](const char* name, float fallback) {
    return static_cast<float>(settings.NumberOr(name, fallback));
  };
  simulation.initialisationDelay = number("mediation.initialisationDelay", simulation.initialisationDelay);
  simulation.loadLatency = number("mediation.loadLatency", simulation.loadLatency);
  simulation.fillRate = number("mediation.fillRate", simulation.fillRate);
  simulation.displayFailureRate = number("mediation.displayFailureRate", simulation.displayFailureRate);
  simulation.countdownSeconds = number("mediation.countdownSeconds", simulation.countdownSeconds);
  simulation.rewardAmount = static_cast<int>(settings.IntegerOr("mediation.rewardAmount", simulation.rewardAmount));
  simulation.rewardLabel = settings.TextOr("mediation.rewardLabel", simulation.rewardLabel);
  simulation.countryCode = settings.TextOr("mediation.countryCode", simulation.countryCode);
  if (const auto codes = settings.Text("mediation.failureCodes")) {
    if (auto parsed = CodesOf(*codes)) {
      simulation.failureCodes = std::move(*parsed);
    } else {
      settings.ReportUnreadable("mediation.failureCodes", *codes, "integers joined by \",\"", "the default codes");
    }
  }
  if (settings.Text("mediation.seed")) {
    constexpr long long kUnread = -1;
    const long long seed = settings.IntegerOr("mediation.seed", kUnread);
    // IntegerOr hands back -1 for text it could not read, so the seed then stays unset; a written
    // -1 does the same. Other values keep their low 32 bits.
    if (seed != kUnread) simulation.seed = static_cast<std::uint32_t>(seed);
  }
  return simulation;
}

}  // namespace platform
