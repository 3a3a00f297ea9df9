// Explosive barrels: a blast sets off a barrel a moment later, so a row of
// them goes up one after another; a burst barrel reacts to nothing more.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actors/ActorTest.h"
#include "actors/BarrelColorExplode.h"
#include "platform/haptics/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "shared/SceneConventions.h"
#include "ui/VibzUI.h"

namespace {

// Barrels this far apart reach their neighbours' volumes with their blast, but not the barrel after.
constexpr float kSpacing = 2.0f;

class BarrelColorExplodeTest : public actortest::ActorTest {
 protected:
  // Laid out as the level's barrels are: the root's sphere volume, child 0 the
  // burst form (inactive) with its "Bomb" volume, child 1 the intact barrel with
  // its shootable "Color" drum below it.
  platform::GameObject& MakeBarrel(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
    platform::GameObject& root = world_.CreateObject(name);
    root.GetTransform().SetPosition(at);
    root.AddComponent<platform::SphereCollider>().isTrigger = true;
    platform::GameObject& burst = world_.CreateObject("Burst", &root.GetTransform());
    burst.SetActive(false);
    platform::GameObject& blast = world_.CreateObject("Blast", &burst.GetTransform());
    blast.SetTag(std::string(tag::kBlast));
    platform::SphereCollider& reach = blast.AddComponent<platform::SphereCollider>();
    reach.isTrigger = true;
    reach.radius = 1.8f;
    platform::GameObject& intact = world_.CreateObject("Intact", &root.GetTransform());
    platform::GameObject& drum = world_.CreateObject("Drum", &intact.GetTransform());
    drum.SetTag(std::string(tag::kBarrel));
    drum.AddComponent<platform::BoxCollider>();
    root.AddComponent<BarrelColorExplode>();
    return root;
  }

  // What the level controller does to a barrel it shoots.
  void Shoot(platform::GameObject& barrel) {
    platform::Transform& root = barrel.GetTransform();
    world_.Destroy(child::kIntactForm.Walk(root)->GetGameObject());
    child::kBrokenForm.Walk(root)->GetGameObject().SetActive(true);
  }

  static bool HasBurst(const platform::GameObject& barrel) {
    const platform::Transform& root = barrel.GetTransform();
    return child::kBrokenForm.Walk(root)->GetGameObject().ActiveSelf() && child::kIntactForm.Walk(root) == nullptr;
  }
  static bool HasVolume(const platform::GameObject& barrel) {
    return barrel.GetComponent<platform::SphereCollider>() != nullptr;
  }

  int HeavyImpacts() {
    int count = 0;
    for (const platform::HapticRequest& request : platform::Haptics::Of(world_).Requests()) {
      if (request.kind == platform::HapticKind::HeavyImpact) ++count;
    }
    return count;
  }

  // Real seconds, from the shot, at which each barrel of the row burst; -1 for one that did not.
  std::vector<double> BurstTimes(const std::vector<platform::GameObject*>& row, double seconds) {
    std::vector<double> times(row.size(), -1.0);
    const double start = world_.GetTime().RealTime();
    Shoot(*row.front());
    times.front() = 0.0;
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame); ++frame) {
      Frames(1);
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (times[i] < 0.0 && HasBurst(*row[i])) times[i] = world_.GetTime().RealTime() - start;
      }
    }
    return times;
  }
};

struct ChainCase {
  const char* name;
  float timeScale;
};

class BarrelChainTest : public BarrelColorExplodeTest, public testing::WithParamInterface<ChainCase> {};

TEST_P(BarrelChainTest, ARowOfBarrelsBurstsOneLinkAfterAnotherOnTheGameClock) {
  const std::vector<platform::GameObject*> row{&MakeBarrel("A"), &MakeBarrel("B", {kSpacing, 0.0f, 0.0f}),
                                               &MakeBarrel("C", {2.0f * kSpacing, 0.0f, 0.0f})};
  Frames(1);
  world_.GetTime().SetTimeScale(GetParam().timeScale);
  Frames(1);

  const std::vector<double> times = BurstTimes(row, 1.5);
  const double scale = GetParam().timeScale;
  // A link takes the fuse's 0.1 s of game time, plus up to one physics step
  // for the blast to be noticed and a frame for the fuse to be seen out.
  const double fastest = 0.1 / scale;
  const double slowest = (0.1 + 0.02) / scale + 2.0 * kFrame;
  for (std::size_t link = 1; link < times.size(); ++link) {
    ASSERT_GE(times[link], 0.0) << "barrel " << link << " never burst";
    EXPECT_GE(times[link] - times[link - 1], fastest) << "link " << link;
    EXPECT_LE(times[link] - times[link - 1], slowest) << "link " << link;
    EXPECT_FALSE(HasVolume(*row[link])) << "a burst barrel is out of reach of later blasts";
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, BarrelChainTest,
                         testing::Values(ChainCase{"NormalSpeed", 1.0f}, ChainCase{"BulletTime", 0.3f}),
                         [](const testing::TestParamInfo<ChainCase>& chain) { return chain.param.name; });

TEST_F(BarrelColorExplodeTest, AShotBarrelReachedByItsOwnBlastOnlyLosesItsVolume) {
  platform::GameObject& barrel = MakeBarrel("Barrel");
  Frames(1);
  Shoot(barrel);
  Seconds(0.3);

  EXPECT_FALSE(HasVolume(barrel)) << "its own blast reached it";
  EXPECT_TRUE(HasBurst(barrel));
  EXPECT_EQ(HeavyImpacts(), 0) << "the shot's own haptic is the level's";
}

TEST_F(BarrelColorExplodeTest, BurstsShakeThePhoneOnlyWhileVibrationIsOn) {
  for (const bool vibration : {true, false}) {
    SCOPED_TRACE(vibration ? "vibration on" : "vibration off");
    VibzUI::vibro = vibration;
    // Each pair well away from the other.
    const float z = vibration ? 0.0f : 20.0f;
    platform::GameObject& first = MakeBarrel("First", {0.0f, 0.0f, z});
    platform::GameObject& second = MakeBarrel("Second", {kSpacing, 0.0f, z});
    const int before = HeavyImpacts();
    Frames(1);
    Shoot(first);
    Seconds(0.4);

    ASSERT_TRUE(HasBurst(second));
    EXPECT_EQ(HeavyImpacts() - before, vibration ? 1 : 0);
  }
}

struct SecondBlastCase {
  const char* name;
  double secondsBetween;
  int heavyImpacts;
};

class BarrelSecondBlastTest : public BarrelColorExplodeTest, public testing::WithParamInterface<SecondBlastCase> {};

TEST_P(BarrelSecondBlastTest, ASecondBlastBeforeTheBurstLeavesTheSameBurstBarrel) {
  platform::GameObject& barrel = MakeBarrel("Barrel");
  platform::SphereCollider& first = MakeVolume("Bomb", {20.0f, 0.0f, 0.0f});
  platform::SphereCollider& second = MakeVolume("Bomb", {-20.0f, 0.0f, 0.0f});
  Frames(1);
  world_.SendTriggerEntered(barrel, first);
  if (GetParam().secondsBetween > 0.0) Seconds(GetParam().secondsBetween);
  world_.SendTriggerEntered(barrel, second);
  Seconds(0.3);

  EXPECT_TRUE(HasBurst(barrel));
  EXPECT_FALSE(HasVolume(barrel));
  EXPECT_EQ(HeavyImpacts(), GetParam().heavyImpacts);
}

INSTANTIATE_TEST_SUITE_P(Timing, BarrelSecondBlastTest,
                         testing::Values(SecondBlastCase{"InTheSameStep", 0.0, 2},
                                         SecondBlastCase{"HalfAFuseLater", 0.05, 1}),
                         [](const testing::TestParamInfo<SecondBlastCase>& timing) { return timing.param.name; });

TEST_F(BarrelColorExplodeTest, OnlyABlastSetsABarrelOff) {
  platform::GameObject& barrel = MakeBarrel("Barrel");
  Frames(1);
  for (const std::string tag : {"Untagged", "Color", "Trigger", "Char", "Money"}) {
    world_.SendTriggerEntered(barrel, MakeVolume(tag, {20.0f, 0.0f, 0.0f}));
  }
  Seconds(0.3);

  EXPECT_TRUE(HasVolume(barrel));
  EXPECT_EQ(barrel.GetTransform().ChildCount(), 2);
  EXPECT_FALSE(barrel.GetTransform().GetChild(0).GetGameObject().ActiveSelf());
}

TEST_F(BarrelColorExplodeTest, ABarrelWithoutItsSphereVolumeSaysSo) {
  platform::GameObject& barrel = world_.CreateObject("Bare barrel");
  const BarrelColorExplode& explode = barrel.AddComponent<BarrelColorExplode>();
  Frames(1);
  EXPECT_FALSE(explode.Enabled());
  EXPECT_TRUE(log_.Captured("Bare barrel: BarrelColorExplode needs a SphereCollider"));
}

}  // namespace
