/*
 * Fills the settings first and then adds the systems that depend on them, so the order of the
 * steps matters. GameRun calls it once the world has its store and component types, and before its
 * first scene.
 */
#include "app/GameServices.h"

#include <memory>

#include "app/RecordingPlayer.h"
#include "platform/core/World.h"
#include "platform/haptics/LocalHaptics.h"
#include "platform/haptics/SdlRumble.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/SimulatedMediation.h"

namespace app {

void GameServices::Install(platform::World& world, const RunOptions& options,
                           const std::filesystem::path& dataDirectory) {
  platform::ServiceSettings& settings = platform::ServiceSettings::Of(world);
  settings.ReadFile(dataDirectory / platform::ServiceSettings::kFileName);
  // Comes after the file is read, so that a value given for this run replaces the stored one.
  for (const auto& [name, value] : options.settings) settings.Set(name, value);

  const std::filesystem::path journal = dataDirectory / platform::AnalyticsJournal::kFileName;
  auto& analytics = static_cast<platform::AnalyticsJournal&>(
      world.AddSystem(platform::FrameStage::Render, std::make_unique<platform::AnalyticsJournal>(world, journal)));
  // Set as soon as the journal exists, ahead of the ad system and the first scene, so that entries
  // they cause are numbered from the recorded point.
  if (options.replay) analytics.ContinueAfter(options.replay->Recorded().GetHeader().journalSequence);
  // The simulation is built from the settings as they stand now, so both sources must be in by
  // this line.
  world.AddSystem(platform::FrameStage::Tweens, std::make_unique<platform::SimulatedMediation>(
                                                    world, platform::MediationSimulation::FromSettings(settings)));
  // Automated and headless play shakes nobody's controller.
  world.AddSystem(platform::FrameStage::Effects,
                  std::make_unique<platform::LocalHaptics>(
                      world, options.headless ? nullptr : platform::SdlRumble::OpenFirst(world.GetLog())));
}

}  // namespace app
