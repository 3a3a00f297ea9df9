#pragma once

#include <string>

namespace platform {

// One event the mediation network delivered to the game, as the debug
// inspector lists it: a desktop shows no real ads, so this is where a
// developer sees what the game was told and when.
struct AdEvent {
  // Game seconds since the world began.
  double gameTime = 0.0;
  // "Interstitial", "Rewarded", or "SDK" for the network's own start-up.
  std::string format;
  // Masked as the log masks it (ServiceSettings::Masked); empty for the SDK.
  std::string adUnitId;
  // "initialised", "loaded", "load failed", "failed to display", "displayed",
  // "clicked", "reward", "hidden".
  std::string name;
  // The error code of a failure; 0 otherwise.
  int errorCode = 0;
};

}  // namespace platform
