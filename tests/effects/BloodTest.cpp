// A target's blood: one burst at its death in the equipped weapon's colour,
// red when a blast reaches it, and never a second burst.

#include <string>

#include <gtest/gtest.h>

#include "effects/Blood.h"
#include "platform/anim/Animator.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/KeyValueStore.h"
#include "shared/SceneConventions.h"
#include "shared/StoreKeys.h"
#include "support/GameTest.h"

namespace {

// Deliberately not pure red, so a colour left untouched can be told from the red a blast sets.
constexpr platform::Color kAuthored{0.7f, 0.02f, 0.05f, 1.0f};
constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The shipped target, whose child 2 is its blood emitter.
class BloodTest : public gametest::GameSceneTest {
 protected:
  // The weapon is stored before the scene loads, so the emitter finds it there when it starts. The
  // frame afterwards gives the components their start before a test looks at them.
  void Load(int weapon) {
    world_.Store().SetInt(store_key::kWeapon, weapon);
    WriteScene("target", R"({"objects": [{"prefab": "target", "name": "Target", "position": [0, 1, 0]}]})");
    world_.LoadSceneNow("target");
    Frames(1);
  }
  platform::GameObject& Target() { return *world_.Find("Target"); }
  platform::ParticleSystem& Emitter() { return *world_.Find("Target/Blood")->GetComponent<platform::ParticleSystem>(); }
  Blood& EmitterBlood() { return *world_.Find("Target/Blood")->GetComponent<Blood>(); }
  // Fires the death animation's trigger directly, so no shot or blast is involved. The two frames
  // give the animator time to act on it before the emitter is checked.
  void Kill() {
    Target().GetComponent<platform::Animator>()->SetTrigger(std::string(animation::kDie));
    Frames(2);
  }
  // A blast's volume over the target, as a burst barrel's is.
  void Blast() {
    // Placed at the target's own position, so the overlap does not depend on the collider's size.
    // The tag is set before the collider is added, so the volume is already marked as a blast when
    // contacts are found.
    platform::GameObject& blast = world_.CreateObject("Blast");
    blast.SetTag(std::string(tag::kBlast));
    blast.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    blast.AddComponent<platform::SphereCollider>().isTrigger = true;
    Frames(2);
  }
};

struct WeaponColour {
  int weapon;
  platform::Color burst;
};

class BloodWeaponTest : public BloodTest, public testing::WithParamInterface<WeaponColour> {};

// Looks at the emitter straight after loading, with the target alive: the colour is prepared in
// advance and not at the moment of death.
TEST_P(BloodWeaponTest, TheBurstTakesTheEquippedWeaponsColour) {
  Load(GetParam().weapon);
  EXPECT_EQ(Emitter().startColor, GetParam().burst);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, BloodWeaponTest,
    testing::Values(WeaponColour{0, {0.0f, 1.0f, 1.0f, 1.0f}},
                    WeaponColour{2, {185.0f / 255.0f, 93.0f / 255.0f, 0.0f, 1.0f}},
                    WeaponColour{5, {88.0f / 255.0f, 1.0f, 176.0f / 255.0f, 1.0f}},
                    // Weapons beyond the table, and a stored index that names none, keep the emitter's own red.
                    WeaponColour{6, kAuthored}, WeaponColour{16, kAuthored}, WeaponColour{-1, kAuthored}));

// Guards the other tests: if the emitter played on load, a burst seen after a death would prove
// nothing.
TEST_F(BloodTest, NothingBurstsWhileTheTargetLives) {
  Load(0);
  Frames(30);
  EXPECT_FALSE(Emitter().IsPlaying());
}

TEST_F(BloodTest, ADyingTargetBurstsOnceAndOnlyOnce) {
  Load(1);
  Kill();
  EXPECT_TRUE(Emitter().IsEmitting());
  EXPECT_FALSE(Emitter().Particles().empty());
  // Long enough for the burst to run out, so an emitter still playing here would have been started
  // again.
  Seconds(2.0);
  EXPECT_FALSE(Emitter().IsPlaying()) << "lying dead, it does not burst again";
}

TEST_F(BloodTest, ABlastBurstsALivingTargetInRedAndItsDeathAddsNoSecondBurst) {
  Load(0);
  Blast();
  EXPECT_EQ(Emitter().startColor, kRed);
  EXPECT_TRUE(Emitter().IsEmitting());
  // Weapon 0 would give cyan, so a particle emitted before the change to red would show up here.
  for (const platform::Particle& particle : Emitter().Particles()) EXPECT_EQ(particle.color, kRed);
  Seconds(2.0);
  EXPECT_FALSE(Emitter().IsPlaying()) << "the death that follows the blast plays nothing more";
}

TEST_F(BloodTest, ABlastAfterTheBurstStopsItAndTurnsItRedWithoutPlayingAgain) {
  Load(0);
  Kill();
  // The burst is already spent, so the blast may only stop it and change the colour. Particles
  // already in the air still run out in the two seconds below.
  Blast();
  EXPECT_FALSE(Emitter().IsEmitting());
  EXPECT_EQ(Emitter().startColor, kRed);
  Seconds(2.0);
  EXPECT_FALSE(Emitter().IsPlaying());
}

TEST_F(BloodTest, AnEmitterWithoutParticlesIgnoresEveryRequest) {
  Load(0);
  // Removes the particle system but leaves the blood component beside it. From here on Emitter()
  // must not be called, since it dereferences what is now gone.
  world_.Destroy(Emitter());
  Frames(1);
  // Asks for the burst directly and then through a death, so both ways in are tried without
  // particles.
  EmitterBlood().showMarks(true);
  Kill();
  EXPECT_TRUE(log_.CapturedLines().empty());
}

}  // namespace
