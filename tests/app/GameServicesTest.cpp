/*
 * Installs the game's services into a bare world from a settings file and command-line options,
 * then looks each service up through that world to see what it was given. Install must come before
 * the lookups, and the log before the world that is built on it.
 */
#include "app/GameServices.h"

#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/log/Log.h"
#include "platform/sdk/AnalyticsJournal.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/SimulatedMediation.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

TEST(GameServicesTest, SettingsComeFromTheDataDirectoryThenTheCommandLineAndTheJournalLivesBeside) {
  testsupport::TemporaryDirectory data;
  data.Write("settings.json", R"({"mediation.sdkKey": "FILE-KEY-00001111", "mediation.fillRate": 0.5})");
  platform::Log log(platform::Log::Options{.toStandardError = false, .capture = true});
  platform::World world(log);
  RunOptions options;
  options.headless = true;
  // The fill rate is in both sources, 0.5 in the file and 0.9 here, so reading 0.9 shows that the
  // command line wins. Each key is in one source only and must come through unchanged.
  options.settings = {{"mediation.fillRate", "0.9"}, {"attribution.devKey", "CLI-KEY-22223333"}};

  GameServices::Install(world, options, data.Path());

  const platform::ServiceSettings& settings = platform::ServiceSettings::Of(world);
  EXPECT_EQ(settings.TextOr("mediation.sdkKey", ""), "FILE-KEY-00001111");
  EXPECT_DOUBLE_EQ(settings.NumberOr("mediation.fillRate", 0.0), 0.9);
  EXPECT_EQ(settings.TextOr("attribution.devKey", ""), "CLI-KEY-22223333");
  EXPECT_EQ(platform::AnalyticsJournal::Of(world).File(), data.Path() / "analytics.jsonl");

  // The cast to a reference throws std::bad_cast, failing the test, if some other mediation
  // service was installed.
  auto& mediation = dynamic_cast<platform::SimulatedMediation&>(platform::MediationService::Of(world));
  EXPECT_FLOAT_EQ(mediation.Settings().fillRate, 0.9f);

  platform::Haptics::Of(world).Play(platform::HapticKind::LightImpact, false);
  EXPECT_FALSE(platform::Haptics::Of(world).Requests().back().felt) << "a headless run has no rumble";
}

}  // namespace
}  // namespace app
