/*
 * Checks how named settings are read from a JSON file or set one by one, and how they come back as
 * text, numbers or flags. ReadFile and Set fill the ServiceSettings of a world; the typed readers
 * then return the value or, where it does not read, the caller's fallback with a log line. Further
 * cases follow the settings into the device services and the ad simulation, and check that keys
 * are masked on their way to the log.
 */
#include "platform/sdk/ServiceSettings.h"

#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdk/LocalAttribution.h"
#include "platform/sdk/LocalDeviceServices.h"
#include "platform/sdk/MediationSimulation.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

class ServiceSettingsTest : public testing::Test {
 protected:
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  // This is the world's own instance, so a service built on world_ sees what a case sets here.
  ServiceSettings& settings_ = ServiceSettings::Of(world_);
  testsupport::TemporaryDirectory directory_;
};

TEST_F(ServiceSettingsTest, TheFileGivesStringsNumbersAndFlagsAndTheCommandLineWins) {
  // The list is not a single value, so it is left out with a log line, while the entries around it
  // are still read.
  settings_.ReadFile(directory_.Write(ServiceSettings::kFileName,
                                      R"({"mediation.sdkKey": "K3Y-0123456789", "mediation.fillRate": 0.25,
                                          "network.reachable": false, "list": [1, 2]})"));
  const auto assignment = ServiceSettings::ParseAssignment("mediation.fillRate=0.5=x");
  ASSERT_TRUE(assignment);
  EXPECT_EQ(assignment->second, "0.5=x") << "split at the first =";
  // Set comes after ReadFile and replaces the file's 0.25. ParseAssignment above only splits text
  // and stores nothing.
  settings_.Set("mediation.fillRate", "0.75");

  EXPECT_EQ(settings_.TextOr("mediation.sdkKey", ""), "K3Y-0123456789");
  EXPECT_DOUBLE_EQ(settings_.NumberOr("mediation.fillRate", 1.0), 0.75);
  EXPECT_FALSE(settings_.FlagOr("network.reachable", true));
  EXPECT_FALSE(settings_.Text("list")) << "neither string, number nor flag";
  EXPECT_TRUE(log_.Captured("/list: expected a string, a number or true/false"));
  // Made after the file was read, so that it finds network.reachable already false.
  EXPECT_FALSE(LocalDeviceServices(world_).NetworkReachable());
}

TEST_F(ServiceSettingsTest, BadInputIsLoggedAndReadsAsTheFallback) {
  settings_.ReadFile(directory_.Path() / "missing.json");
  EXPECT_TRUE(log_.CapturedLines().empty()) << "no file is no settings, not a fault";
  // The text ends where the value of "a" should come.
  settings_.ReadFile(directory_.Write("broken.json", "{\"a\": "));
  EXPECT_TRUE(log_.Captured("broken.json: is not valid JSON at line 1"));
  settings_.Set("rate", "fast");
  settings_.Set("on", "yes");
  EXPECT_DOUBLE_EQ(settings_.NumberOr("rate", 0.5), 0.5);
  // The fallback is true, which "yes" might also be taken to mean, so the log line below is what
  // shows that "yes" was not accepted.
  EXPECT_TRUE(settings_.FlagOr("on", true));
  EXPECT_TRUE(log_.Captured("rate: expected a number, got \"fast\"; using 0.5"));
  EXPECT_TRUE(log_.Captured("on: expected true or false, got \"yes\"; using true"));
  // No "=" at all, a value without a name, and nothing.
  for (const char* malformed : {"novalue", "=value", ""}) {
    EXPECT_FALSE(ServiceSettings::ParseAssignment(malformed)) << malformed;
  }
}

TEST_F(ServiceSettingsTest, TheAdSimulationReadsItsSettingsAndKeepsDefaultsForWhatDoesNotRead) {
  settings_.Set("mediation.fillRate", "0.25");
  settings_.Set("mediation.failureCodes", "204,-1001");
  settings_.Set("mediation.rewardAmount", "5");
  settings_.Set("mediation.seed", "77");
  MediationSimulation read = MediationSimulation::FromSettings(settings_);
  EXPECT_FLOAT_EQ(read.fillRate, 0.25f);
  EXPECT_EQ(read.failureCodes, (std::vector<int>{204, -1001}));
  EXPECT_EQ(read.rewardAmount, 5);
  EXPECT_EQ(read.seed, 77U);
  // No latency was set, so the default stands.
  EXPECT_FLOAT_EQ(read.loadLatency, MediationSimulation{}.loadLatency);

  // One bad entry rejects the whole list: "204,soon" gives the default codes, not just 204.
  settings_.Set("mediation.failureCodes", "204,soon");
  settings_.Set("mediation.seed", "any");
  read = MediationSimulation::FromSettings(settings_);
  EXPECT_EQ(read.failureCodes, MediationSimulation{}.failureCodes);
  // A seed that does not read leaves the optional empty, rather than becoming 0 or keeping the
  // earlier 77.
  EXPECT_FALSE(read.seed);
  EXPECT_TRUE(log_.Captured("mediation.failureCodes: expected integers joined by \",\", got \"204,soon\""));
}

TEST_F(ServiceSettingsTest, KeysReachTheLogOnlyAsTheirLastFourCharacters) {
  EXPECT_EQ(ServiceSettings::Masked("ABCDEFGHIJKL1234"), "****1234");
  // Seven characters are too few to show four of them. An empty key reads "(none)", so a missing
  // key can be told from a short one.
  EXPECT_EQ(ServiceSettings::Masked("SHORT12"), "****");
  EXPECT_EQ(ServiceSettings::Masked(""), "(none)");

  LocalAttribution attribution(world_);
  attribution.SetDeveloperKey("DEVKEY-SECRET-9876");
  // Debug logging is on so that the search for "SECRET" below covers its lines as well.
  attribution.SetDebugLogging(true);
  attribution.Start("DEVKEY-SECRET-9876", "AttributionCallbacks");
  EXPECT_TRUE(attribution.Started());
  EXPECT_TRUE(log_.Captured("attribution: started with key ****9876, conversions go to \"AttributionCallbacks\""));
  for (const std::string& line : log_.CapturedLines()) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST_F(ServiceSettingsTest, AttributionWithoutAKeyDoesNotStart) {
  LocalAttribution attribution(world_);
  // Neither SetDeveloperKey nor Start supplies a key.
  attribution.Start("", "AttributionCallbacks");
  EXPECT_FALSE(attribution.Started());
  EXPECT_TRUE(log_.Captured("attribution: no developer key"));
}

TEST_F(ServiceSettingsTest, AttributionWithoutAKeySaysSoOnceAndNotAsAnError) {
  const std::filesystem::path file = directory_.Path() / "run.log";
  // Captured lines hold the bare message, so the level is checked in a log file, where " info "
  // stands before it.
  Log log{Log::Options{.toStandardError = false, .filePath = file.string()}};
  World world{log};
  LocalAttribution attribution(world);
  attribution.Start("", "AttributionCallbacks");
  attribution.Start("", "AttributionCallbacks");

  // The log is still open here, so the line must have reached the file without waiting for the log
  // to close.
  std::ifstream written(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(written, line);) lines.push_back(line);
  // Two calls to Start, but one line.
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_THAT(lines[0], testing::HasSubstr(" info attribution: no developer key; tracking is not started"));
}

}  // namespace
}  // namespace platform
