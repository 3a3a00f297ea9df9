// What levels 22 to 25 are built around, held as the player meets it: level
// 22's two motel gunmen are in the clear only for the moments they step out
// of their rooms, each on his own timing, and the couple at the ice machine
// stands beside one door without ever standing in his way; level 23's train
// pulls in between the sniper and the platform, hides the gunmen while it
// stands, and leaves them clear again, while the passengers cross their lines
// on the platform; level 24's charter yacht carries its gunman round the
// marina between the guests on its deck, with the launch crossing the line,
// and stops where he falls; level 25's market pallet, dropped once the flower
// seller is clear, takes both gunmen under it and misses her, and her round
// does take her under it.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include "actors/Enemy.h"
#include "level/Level.h"
#include "level/LevelIdeaSceneTest.h"
#include "level/LineOfFire.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/GameTest.h"

namespace {

// Each test loads a level, advances it one frame at a time and records yes-or-no answers, one
// entry per frame. Entry i therefore stands for the moment i * kFrame into the watch, and series
// filled in the same loop can be compared index by index. The recordings are judged only after the
// loop, by longest run, number of separate runs or share of frames.
class Levels22To25ScenesTest : public leveltest::LevelIdeaSceneTest {
 protected:
  // Takes a path from the scene root, unlike Target and Character, which take names among the
  // characters. The reference is to the live transform, so a test that holds it across frames
  // reads the current position each time.
  platform::Transform& Place(const std::string& path) {
    platform::GameObject* found = world_.Find(path);
    if (found == nullptr) ADD_FAILURE() << path << " is missing";
    return found->GetTransform();
  }

  // Whether the shot from the view's pivot at the zoom volume of the target at `path` strikes `thing` first.
  [[nodiscard]] bool ShotStrikes(const std::string& path, const platform::Transform& thing) {
    const platform::GameObject& volume = *world_.Find(AmongTheCharacters(path) + "/Zoom volume");
    const glm::vec3 from = level_->camHolder->GetTransform().Position();
    // The collider's center is local to the volume, so it has to go through TransformPoint before
    // the pivot's world position is subtracted.
    const glm::vec3 toward =
        volume.GetTransform().TransformPoint(volume.GetComponent<platform::Collider>()->center) - from;
    const auto shot = platform::PhysicsWorld::Of(world_).RayCast(from, toward, Level::kRayLength, Level::kShotLayers);
    // A ray that meets nothing counts as no strike. Testing for descent from `thing` lets a hit on
    // one of its parts count for the whole.
    return shot && shot->GetTransform()->IsChildOf(thing);
  }

  // The first frame, in seconds, at which `frames` comes to hold after not holding; negative when it never does.
  static double FirstReturnAt(const std::vector<bool>& frames) {
    // Starting at 1 leaves out a target who is already clear when the watch begins: for {true,
    // false, true} the answer is 2 * kFrame, not 0.
    for (std::size_t i = 1; i < frames.size(); ++i) {
      if (frames[i] && !frames[i - 1]) return static_cast<double>(i) * kFrame;
    }
    return -1.0;
  }
};

TEST_F(Levels22To25ScenesTest, Level22sGunmenStepOutOfTheirRoomsOnlyBrieflyAndEachOnHisOwnTiming) {
  Load("level22");
  const std::vector<std::string> gunmen{"Room 3 gunman", "Room 6 gunman"};
  std::vector<std::vector<bool>> clear(gunmen.size());
  // The frame runs before the sample is taken, so the state straight after loading is not part of
  // the recording.
  for (double watched = 0.0; watched < 60.0; watched += kFrame) {
    Frames(1);
    for (std::size_t i = 0; i < gunmen.size(); ++i) clear[i].push_back(InTheClear(gunmen[i]));
  }
  for (std::size_t i = 0; i < gunmen.size(); ++i) {
    SCOPED_TRACE(gunmen[i]);
    EXPECT_GT(leveltest::Longest(clear[i], kFrame), 2.0 * ShotTimer())
        << "a careful player has time to aim and let the timer run while he is out";
    EXPECT_GE(leveltest::Stretches(clear[i]), 3) << "he steps out again and again";
    // Together with the next check this bounds his time outside: between 15 and 50 percent of the
    // 60 seconds, or 9 to 30 seconds in all.
    EXPECT_LT(leveltest::Share(clear[i]), 0.5) << "he is out of his room only for moments";
    EXPECT_GT(leveltest::Share(clear[i]), 0.15) << "he is out often enough to be caught";
  }
  // Had neither come back, both values would be -1 and the difference 0, which fails here. The
  // check for three stretches above already demands at least two returns from each.
  EXPECT_GT(std::abs(FirstReturnAt(clear[0]) - FirstReturnAt(clear[1])), 2.0) << "the two come back out together";
  // Different return times alone could still leave one man's spells inside the other's. These two
  // series keep the frames in which exactly one of them is clear, so each must have a usable spell
  // to himself.
  std::vector<bool> onlyFirst;
  std::vector<bool> onlySecond;
  for (std::size_t frame = 0; frame < clear[0].size(); ++frame) {
    onlyFirst.push_back(clear[0][frame] && !clear[1][frame]);
    onlySecond.push_back(clear[1][frame] && !clear[0][frame]);
  }
  EXPECT_GT(leveltest::Longest(onlyFirst, kFrame), 2.0 * ShotTimer()) << "the two keep to one timing";
  EXPECT_GT(leveltest::Longest(onlySecond, kFrame), 2.0 * ShotTimer()) << "the two keep to one timing";
}

TEST_F(Levels22To25ScenesTest, Level22sCoupleAtTheIceMachineStandsBesideTheDoorButNeverInTheGunmansWay) {
  Load("level22");
  const glm::vec3 machine = Place("Environment/Ice machine").Position();
  const std::vector<std::string> couple{"Ice couple him", "Ice couple her"};
  for (const std::string& name : couple) {
    EXPECT_LT(glm::distance(Character(name).GetTransform().Position(), machine), 1.6f)
        << name << " is not at the ice machine";
  }
  // Stays at this huge value if the scope never zooms on the gunman, so the distance check below
  // fails instead of passing on no evidence.
  float nearest = 1e9f;
  int intoCouple = 0;
  for (double watched = 0.0; watched < 40.0; watched += kFrame) {
    Frames(1);
    const glm::vec3 gunman = Target("Room 3 gunman").GetTransform().Position();
    const leveltest::Sight sight = Look("Room 3 gunman");
    // Distance counts only while the scope can zoom on him, so that passing close to the couple
    // out of the scope's reach proves nothing.
    if (sight.zooms) {
      for (const std::string& name : couple) {
        nearest = std::min(nearest, glm::distance(gunman, Character(name).GetTransform().Position()));
      }
    }
    // Counted whether or not the scope zooms, and for a strike on any civilian, which makes it
    // stricter than the distance sample above.
    intoCouple += sight.shot == leveltest::Struck::Civilian ? 1 : 0;
  }
  EXPECT_LT(nearest, 2.0f) << "the couple stands well away from where he steps out";
  EXPECT_EQ(intoCouple, 0) << "the couple stands in the line of fire to the gunman";
}

TEST_F(Levels22To25ScenesTest, Level23sTrainPullsInBetweenTheSniperAndThePlatformStandsAndLeavesAgain) {
  Load("level23");
  // The parent serves as the fixed frame of reference and the Consist beneath it does the moving,
  // so its x in the parent's space tells how far along the track it is.
  const platform::Transform& train = Place("Environment/Passenger train");
  const platform::Transform& consist = Place("Environment/Passenger train/Consist");
  const std::vector<std::string> platformGunmen{"Bench gunman", "Clock gunman"};
  std::vector<bool> standing;
  std::vector<std::vector<bool>> hidden(platformGunmen.size());
  std::vector<std::vector<bool>> clear(platformGunmen.size());
  std::vector<bool> lookoutClear;
  float farthestGone = 0.0f;
  glm::vec3 last = consist.Position();
  for (double watched = 0.0; watched < 30.0; watched += kFrame) {
    Frames(1);
    const glm::vec3 now = consist.Position();
    const float along = train.InverseTransformPoint(now).x;
    // Both halves are needed: hardly any movement since the last frame, and within one unit of the
    // parent's origin. A train resting far down the line is still but not at the platform.
    standing.push_back(glm::distance(now, last) < 1e-4f && std::abs(along) < 1.0f);
    // Keeps the most negative x reached; starting from 0, it passes the later check only if the
    // train gets beyond -60.
    farthestGone = std::min(farthestGone, along);
    last = now;
    for (std::size_t i = 0; i < platformGunmen.size(); ++i) {
      hidden[i].push_back(ShotStrikes(platformGunmen[i], train));
      clear[i].push_back(InTheClear(platformGunmen[i]));
    }
    lookoutClear.push_back(InTheClear("Footbridge lookout"));
  }
  EXPECT_GT(leveltest::Longest(standing, kFrame), 5.0) << "the train does not stop at the platform";
  EXPECT_LT(farthestGone, -60.0f) << "the train never leaves";
  for (std::size_t i = 0; i < platformGunmen.size(); ++i) {
    SCOPED_TRACE(platformGunmen[i]);
    EXPECT_GT(leveltest::Longest(hidden[i], kFrame), 5.0) << "the standing train hides him";
    // Index of the first hidden frame. Cutting the clear series there drops any clear spell from
    // before the train came in: if he is first hidden at frame 300, frames 0 to 299 do not count.
    const auto hiddenFrom = std::find(hidden[i].begin(), hidden[i].end(), true) - hidden[i].begin();
    const std::vector<bool> afterwards(clear[i].begin() + hiddenFrom, clear[i].end());
    EXPECT_GT(leveltest::Longest(afterwards, kFrame), 2.0 * ShotTimer()) << "the train leaves him clear again";
  }
  EXPECT_GT(leveltest::Longest(lookoutClear, kFrame), 25.0) << "the lookout on the footbridge stands above the train";
}

TEST_F(Levels22To25ScenesTest, Level23sPassengersCrossTheLinesToThePlatformGunmenButLeaveThemClear) {
  Load("level23");
  const std::vector<std::string> gunmen{"Bench gunman", "Clock gunman", "Pacing gunman"};
  std::vector<std::vector<bool>> intoPassenger(gunmen.size());
  std::vector<std::vector<bool>> clear(gunmen.size());
  for (double watched = 0.0; watched < 60.0; watched += kFrame) {
    Frames(1);
    for (std::size_t i = 0; i < gunmen.size(); ++i) {
      const leveltest::Sight sight = Look(gunmen[i]);
      intoPassenger[i].push_back(sight.shot == leveltest::Struck::Civilian);
      clear[i].push_back(sight.zooms && sight.shot == leveltest::Struck::Target);
    }
  }
  int crossed = 0;
  for (std::size_t i = 0; i < gunmen.size(); ++i) {
    SCOPED_TRACE(gunmen[i]);
    // Adds one per gunman, however often his line is crossed, so the check below asks for two
    // different gunmen out of three.
    crossed += leveltest::Stretches(intoPassenger[i]) > 0 ? 1 : 0;
    EXPECT_GT(leveltest::Longest(clear[i], kFrame), 2.0 * ShotTimer()) << "no careful shot at him";
  }
  EXPECT_GE(crossed, 2) << "the passengers must walk into the lines of fire to the gunmen";
}

TEST_F(Levels22To25ScenesTest, Level24sYachtCarriesItsGunmanBetweenTheGuestsWhileTheLaunchCrossesTheLine) {
  Load("level24");
  const platform::Transform& yacht = Place("CharHolder_Parant/Charter yacht");
  const platform::Transform& launch = Place("CharHolder_Parant/Crossing launch");
  Enemy& gunman = Target("Charter yacht/Skipper gunman");
  double travelled = 0.0;
  glm::vec3 last = gunman.GetTransform().Position();
  std::vector<bool> intoGuest;
  std::vector<bool> intoLaunch;
  std::vector<bool> clear;
  for (double watched = 0.0; watched < 60.0; watched += kFrame) {
    Frames(1);
    const glm::vec3 now = gunman.GetTransform().Position();
    // Sums the step of each frame, so a round that ends where it began still counts in full. The
    // 40 units asked for over 60 seconds need an average of about 0.67 a second.
    travelled += glm::distance(now, last);
    last = now;
    // In the yacht's own space its sailing and turning cancel out, leaving only his place on deck;
    // height is ignored.
    const glm::vec3 onDeck = yacht.InverseTransformPoint(now);
    ASSERT_LT(glm::length(glm::vec2(onDeck.x, onDeck.z)), 2.0f) << "the gunman must stay on the yacht's deck";
    const leveltest::Sight sight = Look("Charter yacht/Skipper gunman");
    intoGuest.push_back(sight.shot == leveltest::Struck::Civilian);
    intoLaunch.push_back(ShotStrikes("Charter yacht/Skipper gunman", launch));
    clear.push_back(sight.zooms && sight.shot == leveltest::Struck::Target);
  }
  EXPECT_GT(travelled, 40.0) << "the yacht carries him round the marina";
  EXPECT_GE(leveltest::Stretches(intoGuest), 2) << "the guests on the deck must come into the line as it turns";
  EXPECT_GE(leveltest::Stretches(intoLaunch), 1) << "the launch must cross the line of fire to the gunman";
  EXPECT_GT(leveltest::Longest(clear, kFrame), 2.0 * ShotTimer())
      << "a careful player has time to aim and let the timer run";

  // Comes last because the recording above needs the gunman alive.
  EXPECT_LT(DriftAfterFalling("Charter yacht/Skipper gunman", yacht), 0.01f)
      << "the yacht sails on with its dead gunman";
}

// Adds the distances around the pallet: under it below 1.6, clear of it for a shot above 2.5, and
// 3.0 before the test lets it drop.
class Level25Test : public Levels22To25ScenesTest {
 protected:
  // How far the flower seller is, across the square, from the middle of the hanging pallet.
  float FromUnderThePallet() {
    // Looked up afresh on each call, so it follows both the seller and a falling load. Leaving out
    // y means the hanging height does not matter: offsets of 1.2 and 0.9 give 1.5, which is under.
    const glm::vec3 pallet = Place("Environment/Market pallet/Load").Position();
    const glm::vec3 seller = Character("Flower seller").GetTransform().Position();
    return glm::length(glm::vec2(seller.x - pallet.x, seller.z - pallet.z));
  }

  // Beneath the pallet's footprint, with half a body's width to spare.
  static constexpr float kUnder = 1.6f;
};

TEST_F(Level25Test, FlowerSellersRoundTakesHerUnderThePalletAcrossTheGunmensLinesAndLeavesItClearLongEnough) {
  Load("level25");
  std::vector<bool> under;
  std::vector<bool> clearOfIt;
  std::vector<bool> inTheirWay;
  for (double watched = 0.0; watched < 40.0; watched += kFrame) {
    Frames(1);
    const float from = FromUnderThePallet();
    under.push_back(from < kUnder);
    // Distances from 1.6 to 2.5 count as neither under nor clear.
    clearOfIt.push_back(from > 2.5f);
    inTheirWay.push_back(Look("Pallet gunman left").shot == leveltest::Struck::Civilian ||
                         Look("Pallet gunman right").shot == leveltest::Struck::Civilian);
  }
  EXPECT_GE(leveltest::Stretches(under), 1) << "her round never takes her under the pallet";
  EXPECT_GE(leveltest::Stretches(inTheirWay), 1) << "on her way under it she never crosses a shot at the gunmen";
  // The extra 2 seconds match the time the drop test below allows for the fall.
  EXPECT_GT(leveltest::Longest(clearOfIt, kFrame), 2.0 * ShotTimer() + 2.0)
      << "she is never clear of the pallet long enough for a shot at its rope and its fall";
}

TEST_F(Level25Test, PalletDroppedOnceTheFlowerSellerIsClearTakesBothGunmenAndMissesHer) {
  Load("level25");
  // Her round past it, and on until she is clear.
  for (double waited = 0.0; FromUnderThePallet() > kUnder; waited += kFrame) {
    // Ends the test after a minute of game time; without it, a seller who never arrives would keep
    // the loop running forever.
    ASSERT_LT(waited, 60.0) << "she never comes under the pallet";
    Frames(1);
  }
  // Waiting for her to come under first and then leave means the drop happens as she walks away,
  // not as she approaches.
  for (double waited = 0.0; FromUnderThePallet() < 3.0; waited += kFrame) {
    ASSERT_LT(waited, 60.0) << "she never leaves the pallet";
    Frames(1);
  }
  Release("Environment/Market pallet");
  float nearest = 1e9f;
  for (double falling = 0.0; falling < 2.0; falling += kFrame) {
    Frames(1);
    // She keeps walking during the fall, so the closest she gets is what counts, not where she
    // stood at the release.
    nearest = std::min(nearest, FromUnderThePallet());
  }
  EXPECT_FALSE(Target("Pallet gunman left").Alive());
  EXPECT_FALSE(Target("Pallet gunman right").Alive());
  // The two gunmen elsewhere must survive, so the kills belong to the pallet's own spot.
  EXPECT_TRUE(Target("Bell lookout").Alive());
  EXPECT_TRUE(Target("Arcade gunman").Alive());
  EXPECT_EQ(level_->killCount, 2) << "one bullet, two kills";
  EXPECT_GT(nearest, kUnder) << "the pallet came down on her";
}

}  // namespace
