#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/MyAds.h"
#include "ads/MyMediationAds.h"
#include "analytics/JournalReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/sdk/SimulatedMediation.h"
#include "support/GameTest.h"

namespace adstest {

using Setting = std::pair<std::string, std::string>;

// The facade and its adapter on one object, as the first scene carries them,
// over a simulated network with a key, an interstitial and a rewarded unit,
// and whatever else a test sets.
class AdsTest : public gametest::GameSceneTest {
 protected:
  using MyAds = Tarnwick::Scripts::MyAds::MyAds;
  using MyMediationAds = Tarnwick::Scripts::MyAds::MyMediationAds;

  void StartAds(const std::vector<Setting>& settings = {}) {
    platform::ServiceSettings& serviceSettings = platform::ServiceSettings::Of(world_);
    serviceSettings.Set(MyMediationAds::kSdkKeySetting, "test-key-5678");
    serviceSettings.Set(MyMediationAds::kInterstitialIdSetting, "I1");
    serviceSettings.Set(MyMediationAds::kRewardedIdSetting, "R1");
    for (const auto& [name, value] : settings) serviceSettings.Set(name, value);
    mediation_ = &static_cast<platform::SimulatedMediation&>(world_.AddSystem(
        platform::FrameStage::Tweens, std::make_unique<platform::SimulatedMediation>(
                                          world_, platform::MediationSimulation::FromSettings(serviceSettings))));
    platform::GameObject& object = world_.CreateObject("Ads");
    ads_ = &object.AddComponent<MyAds>();
    adapter_ = &object.AddComponent<MyMediationAds>();
    world_.DontDestroyOnLoad(object);
    Frames(1);
  }

  // Game seconds at 10 frames a second; an ad coming up holds the clock, and ends the wait.
  void GameSeconds(double seconds) {
    const double until = world_.GetTime().GameTime() + seconds - 1e-9;
    while (world_.GetTime().GameTime() < until && Shown() == nullptr) world_.Frame(0.1);
  }

  [[nodiscard]] platform::AdOverlay* Shown() const { return mediation_->ShownOverlay(); }

  // Closes the shown ad, after its countdown when `watched`, and lets the network tell of it.
  void CloseAd(bool watched) {
    ASSERT_NE(Shown(), nullptr) << "no ad is showing";
    if (watched) Seconds(mediation_->Settings().countdownSeconds + 0.1);
    Shown()->Close();
    Frames(2);
  }

  [[nodiscard]] std::vector<analyticstest::JournalEvent> AdEvents() {
    return analyticstest::EventsOf(analyticstest::JournalLines(world_));
  }

  platform::SimulatedMediation* mediation_ = nullptr;
  MyAds* ads_ = nullptr;
  MyMediationAds* adapter_ = nullptr;
};

}  // namespace adstest
