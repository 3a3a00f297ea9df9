// The lens splats of a level's last kill: anchors drawn from a pool of 1 to
// 19, each pass one splat, placed facing the lens.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "effects/MarksOnCam.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/GameTest.h"

namespace {

// The component under test sits on lens_, and spit_ is the template it copies. The template is a
// root object of its own, so the lens has only anchors as children and a child count of zero means
// every anchor has gone.
class MarksOnCamTest : public gametest::GameTest {
 protected:
  // Lists the anchors in index order, so an index into marks is also the number in the anchor's
  // name. It appends, so a second call in one test would lengthen the list instead of replacing
  // it.
  MarksOnCam& Lens(int anchors) {
    for (int index = 0; index < anchors; ++index) {
      platform::GameObject& anchor = world_.CreateObject("Anchor " + std::to_string(index), &lens_.GetTransform());
      // Two angles differ from zero, so a splat that ignored its anchor's rotation would fail the
      // facing test.
      anchor.GetTransform().SetLocalEulerAngles({45.0f, 10.0f, 0.0f});
      splats_.marks.emplace_back(anchor);
    }
    return splats_;
  }
  // Splats per anchor index.
  std::map<int, int> SplatsByAnchor() {
    // An anchor without a splat gets no entry, so the map's size is the number of anchors hit.
    // Each handle is followed untested, so call this only while all the anchors exist.
    std::map<int, int> splats;
    for (std::size_t index = 0; index < splats_.marks.size(); ++index) {
      const int count = splats_.marks[index]->GetTransform().ChildCount();
      if (count > 0) splats[static_cast<int>(index)] = count;
    }
    return splats;
  }

  platform::GameObject& lens_ = world_.CreateObject("Lens");
  MarksOnCam& splats_ = lens_.AddComponent<MarksOnCam>();
  platform::GameObject& spit_ = world_.CreateObject("Spit");
};

TEST_F(MarksOnCamTest, EachFillingDrawsOneToEighteenInSomeOrderThenNineteen) {
  // Three fillings from one component show that the pool refills itself after its 19th draw.
  for (int filling = 0; filling < 3; ++filling) {
    std::vector<int> drawn;
    for (int draw = 0; draw < 19; ++draw) drawn.push_back(splats_.Generate());
    EXPECT_EQ(drawn.back(), 19);
    drawn.pop_back();
    // With 19 taken off the end, the sorted rest must be exactly 1 to 18, which rules out both
    // repeats and gaps.
    std::sort(drawn.begin(), drawn.end());
    for (int index = 1; index <= 18; ++index) EXPECT_EQ(drawn[static_cast<std::size_t>(index - 1)], index);
  }
}

TEST_F(MarksOnCamTest, TwentyAnchorsTakeTwentySplatsNoneOnAnchorZeroAndOneAnchorTwice) {
  Lens(20);
  splats_.DoMarks(spit_);
  // The first 19 draws use up one filling and hit anchors 1 to 19 once each. The twentieth starts
  // a new filling, whose first draw lies in 1 to 18, so one of those anchors gets a second splat
  // and 19 cannot.
  const std::map<int, int> splats = SplatsByAnchor();
  EXPECT_FALSE(splats.contains(0));
  EXPECT_EQ(splats.at(19), 1);
  int total = 0;
  int twice = 0;
  for (const auto& [anchor, count] : splats) {
    total += count;
    twice += count == 2 ? 1 : 0;
  }
  EXPECT_EQ(total, 20);
  EXPECT_EQ(twice, 1);
  EXPECT_EQ(splats.size(), 19u);
}

TEST_F(MarksOnCamTest, FewerAnchorsThanThePoolSkipTheIndicesBeyondThem) {
  Lens(10);
  splats_.DoMarks(spit_);
  int total = 0;
  // Ten anchors mean ten draws without a repeat, but only the indices 1 to 9 have an anchor that
  // can be drawn, so at least one draw finds none and the total is 9 at most.
  for (const auto& [anchor, count] : SplatsByAnchor()) {
    EXPECT_LT(anchor, 10);
    total += count;
  }
  EXPECT_LT(total, 10) << "ten draws from 1 to 18 all below 10 would be a first";
}

TEST_F(MarksOnCamTest, ASplatFacesTheLensFromAboveItsAnchorRolledGrownAndLifted) {
  Lens(20);
  splats_.DoMarks(spit_);
  // Anchor 19 is sure to hold exactly one splat, since it ends the first filling.
  const platform::Transform& splat = splats_.marks[19]->GetTransform().GetChild(0);
  EXPECT_EQ(splat.GetGameObject().Name(), "Spit");
  EXPECT_EQ(splat.LocalScale(), glm::vec3(2.0f));
  EXPECT_FLOAT_EQ(splat.LocalPosition().y, 0.5f);
  EXPECT_NEAR(splat.LocalPosition().x, 0.0f, 1e-5f);
  EXPECT_NEAR(splat.LocalPosition().z, 0.0f, 1e-5f);
  // The anchor's own angles again, tipped back by 90 degrees about x; a random whole roll about z.
  const glm::vec3 expected = platform::EulerFromQuat(platform::QuatFromEuler({45.0f - 90.0f, 10.0f, 0.0f}));
  const glm::vec3 angles = splat.LocalEulerAngles();
  EXPECT_NEAR(angles.x, expected.x, 1e-2f);
  EXPECT_NEAR(angles.y, expected.y, 1e-2f);
  EXPECT_NEAR(angles.z - std::round(angles.z), 0.0f, 1e-2f);
}

TEST_F(MarksOnCamTest, RemovingTheAnchorsTakesTheirSplatsAndAnchorsAlreadyGoneAreSkipped) {
  Lens(20);
  splats_.DoMarks(spit_);
  // One anchor goes a frame early, so its handle is already empty when DestroyMarks walks the
  // list.
  world_.Destroy(*splats_.marks[3]);
  Frames(1);
  splats_.DestroyMarks();
  Frames(1);
  for (const auto& anchor : splats_.marks) EXPECT_FALSE(anchor);
  EXPECT_EQ(lens_.GetTransform().ChildCount(), 0);
  EXPECT_NE(world_.Find("Spit"), nullptr) << "the template stays";
}

}  // namespace
