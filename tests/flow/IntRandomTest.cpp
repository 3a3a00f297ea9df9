// Drawing the authored scene each level past the authored ones replays.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "flow/IntRandom.h"
#include "platform/core/GameObject.h"
#include "support/GameTest.h"

namespace {

// Draws scene numbers with RandomLevelN and checks how the pool num is used up and filled again. A
// filling lasts 29 draws, after which num is empty and the next draw starts a new one.
class IntRandomTest : public gametest::GameTest {
 protected:
  IntRandom& random_ = world_.CreateObject("Manager").AddComponent<IntRandom>();
};

TEST_F(IntRandomTest, APoolGivesEveryEarlierSceneOnceWithTheLastOneLast) {
  for (int filling = 0; filling < 3; ++filling) {
    std::vector<int> drawn;
    for (int draw = 0; draw < 29; ++draw) drawn.push_back(random_.RandomLevelN());
    EXPECT_EQ(drawn.back(), 29) << "filling " << filling;
    // Sorted only after the last draw is checked, since sorting would put 29 at the end whatever
    // the order had been.
    std::sort(drawn.begin(), drawn.end());
    std::vector<int> everyScene(29);
    for (int scene = 0; scene < 29; ++scene) everyScene[static_cast<std::size_t>(scene)] = scene + 1;
    EXPECT_EQ(drawn, everyScene) << "filling " << filling << ": scene 30 never comes, none repeats";
    EXPECT_TRUE(random_.num.empty());
  }
}

TEST_F(IntRandomTest, TheFirstDrawsOfAPoolAreShuffled) {
  std::vector<int> firstTen;
  for (int draw = 0; draw < 10; ++draw) firstTen.push_back(random_.RandomLevelN());
  EXPECT_FALSE(std::is_sorted(firstTen.begin(), firstTen.end()));
  // Ten of the 29 numbers are gone, which leaves 19.
  EXPECT_EQ(random_.num.size(), 19U);
}

}  // namespace
