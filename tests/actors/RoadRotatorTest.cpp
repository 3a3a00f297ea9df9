// A convoy: staggered starts at full speed, cruising speed once all are off,
// and then the road moving under the lead vehicle.

#include "actors/RoadRotator.h"

#include <vector>

#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include "actors/PathFollower.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/path/EndOfPathInstruction.h"
#include "support/GameTest.h"

namespace {

class RoadRotatorTest : public gametest::GameTest {
 protected:
  RoadRotatorTest() {
    // Set up as a scene would be: every reference in place before the convoy is created.
    platform::GameObject& convoy = world_.CreateObject("Convoy");
    convoy.SetActive(false);
    convoy_ = &convoy.AddComponent<RoadRotator>();
    for (const char* name : {"Truck", "Van", "Bus"}) {
      vehicles_.push_back(&world_.CreateObject(name).AddComponent<PathFollower>());
      convoy_->carsToStart.emplace_back(vehicles_.back());
    }
    convoy_->carsSpeed = 7.5f;
    convoy_->pathGO = road_;
    convoy_->car = lead_;
    convoy_->pathParent = turned_;
    convoy_->pathParentRot = shifted_;
    convoy.SetActive(true);
  }

  // The shift that would happen if the road were moving now.
  void OffsetTheRoad() {
    road_.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    road_.GetTransform().SetLocalEulerAngles({0.0f, 10.0f, 0.0f});
    lead_.GetTransform().SetLocalPosition({0.5f, 0.0f, 4.0f});
    lead_.GetTransform().SetLocalEulerAngles({0.0f, 30.0f, 5.0f});
  }

  platform::GameObject& road_ = world_.CreateObject("Road");
  platform::GameObject& lead_ = world_.CreateObject("Lead");
  platform::GameObject& turned_ = world_.CreateObject("RoadTurn");
  platform::GameObject& shifted_ = world_.CreateObject("RoadShift");
  RoadRotator* convoy_ = nullptr;
  std::vector<PathFollower*> vehicles_;
};

TEST_F(RoadRotatorTest, TheVehiclesSetOffOneAfterAnotherAtFullSpeed) {
  const float delays[] = {0.32f, 0.64f, 0.96f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(vehicles_[i]->delay, delays[i]) << "vehicle " << i;
    EXPECT_EQ(vehicles_[i]->speed, 18.0f) << "vehicle " << i;
  }
  double startedAt[] = {-1.0, -1.0, -1.0};
  for (int frame = 1; frame <= 90; ++frame) {
    world_.Frame(kFrame);
    for (int i = 0; i < 3; ++i) {
      if (startedAt[i] < 0.0 && vehicles_[i]->allow) startedAt[i] = frame * kFrame;
    }
  }
  // The convoy's clock starts with its first frame.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(startedAt[i] - kFrame, delays[i], 1.5 * kFrame) << "vehicle " << i;
}

TEST_F(RoadRotatorTest, AllCruiseAfterTwoGapsAndTheRoadMovesAThirdOfASecondLater) {
  Seconds(0.6);
  EXPECT_EQ(vehicles_[2]->speed, 18.0f);
  Seconds(0.1);
  for (const PathFollower* vehicle : vehicles_) EXPECT_EQ(vehicle->speed, 7.5f);

  Seconds(0.23);
  OffsetTheRoad();
  world_.Frame(kFrame);
  EXPECT_EQ(road_.GetTransform().LocalPosition(), glm::vec3(1.0f, 2.0f, 3.0f)) << "not before 0.97 s";
  Seconds(0.07);
  EXPECT_EQ(road_.GetTransform().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(RoadRotatorTest, TheRoadTakesUpTheLeadVehiclesOffsetAndTurn) {
  Seconds(1.1);
  OffsetTheRoad();
  world_.Frame(kFrame);

  const glm::vec3 shift = shifted_.GetTransform().LocalPosition();
  EXPECT_NEAR(shift.x, 0.5f, 1e-5f);
  EXPECT_NEAR(shift.y, 2.0f, 1e-5f);
  EXPECT_NEAR(shift.z, -1.0f, 1e-5f);
  // Axis by axis: 10 - 30 on y and 0 - 5 on z, read back in [0, 360).
  const glm::vec3 turn = turned_.GetTransform().LocalEulerAngles();
  EXPECT_NEAR(turn.x, 0.0f, 1e-3f);
  EXPECT_NEAR(turn.y, 340.0f, 1e-3f);
  EXPECT_NEAR(turn.z, 355.0f, 1e-3f);
  EXPECT_EQ(road_.GetTransform().LocalPosition(), glm::vec3(0.0f));
}

// As authored in a level: the convoy is set up at load, before any vehicle's
// first frame, even when the vehicles come first in the scene.
class ConvoySceneTest : public gametest::GameSceneTest {};

TEST_F(ConvoySceneTest, TheConvoysStartTimesReplaceTheScenesAndTheVehicleEndsAtThePathsEnd) {
  WriteScene("convoy", R"({"objects": [
    {"name": "Route", "components": [{"type": "BezierPath"}]},
    {"name": "Truck", "components": [{"type": "PathFollower", "delay": 3, "speed": 2,
      "pathSource": {"ref": "Route", "component": "BezierPath"}, "endOfPathInstruction": "stop"}]},
    {"name": "Convoy", "components": [{"type": "RoadRotator", "carsSpeed": 6,
      "carsToStart": [{"ref": "Truck", "component": "PathFollower"}]}]}
  ]})");
  world_.LoadSceneNow("convoy");
  PathFollower& truck = *world_.Find("Truck")->GetComponent<PathFollower>();
  EXPECT_FLOAT_EQ(truck.delay, 0.32f);
  EXPECT_EQ(truck.speed, 18.0f);
  EXPECT_EQ(truck.endOfPathInstruction, platform::EndOfPathInstruction::Stop);

  Seconds(2.0);
  EXPECT_TRUE(truck.allow);
  EXPECT_EQ(truck.speed, 6.0f);
  EXPECT_NEAR(truck.GetTransform().Position().z, 3.0f, 1e-4f);
}

}  // namespace
