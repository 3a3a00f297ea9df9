// Every weapon's muzzle flash, as the game ships it: a flash at the shot that
// reads, white-hot at its heart, and gone before the eye takes it for smoke.

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "support/GameTest.h"
#include "support/ShippedAssets.h"

namespace {

// Game seconds: the shot's flash lasts about a tenth of a second of real time at the firing time scale of 0.8.
constexpr double kGoneAfter = 0.1;
// The brightest particle's weakest colour channel: near white, whatever the weapon's tint.
constexpr float kWhiteHot = 0.6f;
// Enough glow, added up where the flash starts, to light the muzzle.
constexpr int kFewestParticles = 8;

class MuzzleFlashPrefabsTest : public gametest::GameSceneTest, public testing::WithParamInterface<std::string> {};

TEST_P(MuzzleFlashPrefabsTest, AFlashIsAShortWhiteHotBurst) {
  WriteScene("shot", R"({"objects": [{"prefab": ")" + GetParam() + R"(", "name": "Flash"}]})");
  world_.LoadSceneNow("shot");
  Frames(1);

  int alive = 0;
  float hottest = 0.0f;
  for (const platform::ParticleSystem* emitter : world_.FindAll<platform::ParticleSystem>()) {
    EXPECT_EQ(emitter->blend, platform::ParticleBlend::Additive) << "a flash adds light; it does not cover";
    for (const platform::Particle& particle : emitter->Particles()) {
      ++alive;
      hottest = std::max(hottest, std::min({particle.color.r, particle.color.g, particle.color.b}));
    }
  }
  EXPECT_GE(alive, kFewestParticles);
  EXPECT_GE(hottest, kWhiteHot);

  Frames(static_cast<int>(kGoneAfter / kFrame) + 1);
  for (const platform::ParticleSystem* emitter : world_.FindAll<platform::ParticleSystem>()) {
    EXPECT_TRUE(emitter->Particles().empty()) << "still glowing " << kGoneAfter << " s after the shot";
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, MuzzleFlashPrefabsTest,
                         testing::ValuesIn(testsupport::ShippedAssets("prefabs", "muzzle_flash")),
                         [](const testing::TestParamInfo<std::string>& prefab) { return prefab.param; });

}  // namespace
