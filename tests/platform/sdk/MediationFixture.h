#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/sdk/SimulatedMediation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFixture.h"

namespace sdktest {

// Writes down every mediation event it hears, in order: "loaded I1",
// "loadFailed R1 204", "reward R1 Coins 5".
class AdListener : public platform::Component {
 public:
  std::vector<std::string> heard;

  void Listen(platform::MediationService& mediation) {
    mediation.SubscribeInitialised(*this, [this](const platform::MediationConfiguration& configuration) {
      heard.push_back("initialised " + configuration.countryCode);
    });
    mediation.SubscribeInterstitial(*this, {.loaded = Say("loaded"),
                                            .loadFailed = SayCode("loadFailed"),
                                            .failedToDisplay = SayCode("failedToDisplay"),
                                            .hidden = Say("hidden")});
    mediation.SubscribeRewarded(*this, {.loaded = Say("loaded"),
                                        .loadFailed = SayCode("loadFailed"),
                                        .failedToDisplay = SayCode("failedToDisplay"),
                                        .displayed = Say("displayed"),
                                        .clicked = Say("clicked"),
                                        .hidden = Say("hidden"),
                                        .receivedReward = [this](const std::string& unit, const platform::AdReward& reward) {
                                          heard.push_back("reward " + unit + " " + reward.label + " " +
                                                          std::to_string(reward.amount));
                                        }});
  }

  static void Describe(platform::TypeBuilder<AdListener>& type) { type.Name("AdListener"); }

 private:
  platform::AdHandler Say(std::string what) {
    return [this, what](const std::string& unit) { heard.push_back(what + " " + unit); };
  }
  platform::AdErrorHandler SayCode(std::string what) {
    return [this, what](const std::string& unit, int code) {
      heard.push_back(what + " " + unit + " " + std::to_string(code));
    };
  }
};

// A world of its own whose network, made with the given settings, has started
// and has a listener, for cases that each need other settings.
class StartedNetwork {
 public:
  explicit StartedNetwork(platform::MediationSimulation settings, std::uint32_t seed = 0)
      : world(log, seed),
        mediation(static_cast<platform::SimulatedMediation&>(world.AddSystem(
            platform::FrameStage::Tweens,
            std::make_unique<platform::SimulatedMediation>(world, std::move(settings))))),
        listener(world.CreateObject("Ads").AddComponent<AdListener>()) {
    mediation.SetSdkKey("test-sdk-key-123");
    mediation.Initialise();
    Frames(static_cast<int>(mediation.Settings().initialisationDelay * 60.0f) + 2);
    listener.Listen(mediation);
  }

  void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) world.Frame(1.0 / 60.0);
  }

  platform::Log log{platform::Log::Options{.toStandardError = false}};
  platform::World world;
  platform::SimulatedMediation& mediation;
  AdListener& listener;
};

// A world with a simulated network of the test's settings and a listener.
class MediationTest : public uitest::UiTest {
 protected:
  // Interstitial and rewarded ad units, and a banner.
  static constexpr const char* kInterstitial = "I1";
  static constexpr const char* kRewarded = "R1";
  static constexpr const char* kBanner = "B1";

  platform::SimulatedMediation& Install(platform::MediationSimulation settings = {}) {
    return static_cast<platform::SimulatedMediation&>(world_.AddSystem(
        platform::FrameStage::Tweens, std::make_unique<platform::SimulatedMediation>(world_, std::move(settings))));
  }

  AdListener& MakeListener(platform::MediationService& mediation, std::string name = "Ads") {
    auto& listener = world_.CreateObject(std::move(name)).AddComponent<AdListener>();
    listener.Listen(mediation);
    return listener;
  }

  // Frames of real time (at least one).
  void Run(double seconds) {
    const double until = world_.GetTime().RealTime() + seconds - 1e-9;
    do {
      world_.Frame(kFrame);
    } while (world_.GetTime().RealTime() < until);
  }

  // Sets a key, initialises and waits until the network has started.
  void Start(platform::MediationService& mediation, const platform::MediationSimulation& settings = {}) {
    mediation.SetSdkKey("test-sdk-key-123");
    mediation.Initialise();
    Run(settings.initialisationDelay + 0.1);
  }

  // Taps the centre of the element at `path`.
  void TapAt(const std::string& path) {
    const platform::GameObject* object = world_.Find(path);
    ASSERT_NE(object, nullptr) << path;
    Tap(object->GetComponent<platform::RectTransform>()->ScreenCenter());
  }
};

}  // namespace sdktest
