#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/MediationService.h"

namespace platform {

class ServiceSettings;

// How the simulated mediation network behaves. Rates outside 0..1 and negative
// times are brought into range (with a log line) when the network is made.
struct MediationSimulation {
  // Game seconds from Initialise to the initialised event; default 0.5.
  float initialisationDelay = 0.5f;
  // Game seconds from a load to its loaded or load-failed event; default 1.
  float loadLatency = 1.0f;
  // Chance, 0 to 1, that a load gets an ad; default 1 (every load fills).
  float fillRate = 1.0f;
  // The codes an unfilled load reports, one drawn at random; default no fill,
  // network error and timeout. Empty: every unfilled load reports no fill.
  std::vector<int> failureCodes{MediationError::kNoFill, MediationError::kNetwork, MediationError::kTimeout};
  // Chance, 0 to 1, that showing a loaded ad fails and uses the ad up; default 0.
  float displayFailureRate = 0.0f;
  // Real seconds a shown ad counts down; default 5. An interstitial can be
  // closed when it reaches 0; a rewarded ad pays only if it got there.
  float countdownSeconds = 5.0f;
  // What a rewarded ad watched to the end pays; default 1 "Reward".
  std::string rewardLabel = "Reward";
  int rewardAmount = 1;
  // Reported in the configuration at initialisation; default "ZZ" (unknown).
  std::string countryCode = "ZZ";
  // Seed of the network's own random draws (fills, failure codes, display
  // failures); default none: derived from the world's seed.
  std::optional<std::uint32_t> seed{};

  // The defaults above, each replaced by its setting where there is one:
  // "mediation.initialisationDelay", "mediation.loadLatency",
  // "mediation.fillRate", "mediation.failureCodes" (integers joined by ","),
  // "mediation.displayFailureRate", "mediation.countdownSeconds",
  // "mediation.rewardLabel", "mediation.rewardAmount",
  // "mediation.countryCode" and "mediation.seed". A setting that does not
  // read is logged and keeps its default.
  [[nodiscard]] static MediationSimulation FromSettings(const ServiceSettings& settings);
};

}  // namespace platform
