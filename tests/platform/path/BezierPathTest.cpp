// Bezier path components: the world-space path of a placed object, telling
// subscribers of changes, and the points a scene file gives.

#include "platform/path/BezierPath.h"

#include <cstddef>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/TemporaryDirectory.h"

#include "platform/core/GameObject.h"
#include "platform/core/LoadError.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene_io/SceneLoader.h"

namespace platform {
namespace {

// Something that follows a path and wants to hear when it changes.
class PathListener : public Component {
 public:
  static void Describe(TypeBuilder<PathListener>& type) { type.Name("PathListener"); }
};

// One distance is compared rather than three coordinates. A NaN in any of them fails too, since it
// never compares less.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
  EXPECT_LT(glm::distance(actual, expected), 1e-3f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// The members stand in the order they need one another: the world is built on the log, the loader
// on the folder's path. The loader is handed to the world in the constructor body, when both
// exist.
class BezierPathTest : public testing::Test {
 protected:
  BezierPathTest() {
    // Scene files name the component by its type, so it has to be registered before a scene is
    // loaded.
    world_.Types().Register<BezierPath>();
    world_.SetSceneSource(&loader_);
  }

  BezierPath& MakePath(const char* name = "Route") { return world_.CreateObject(name).AddComponent<BezierPath>(); }
  PathListener& Listen(BezierPath& path, const std::string& name) {
    PathListener& listener = world_.CreateObject(name).AddComponent<PathListener>();
    // The name is captured by copy, because the callback outlives this call and the argument may
    // be a temporary.
    path.Subscribe(listener, [this, name] { heard_.push_back(name); });
    return listener;
  }

  testsupport::TemporaryDirectory folder_;
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  SceneLoader loader_{AssetPaths({folder_.Path()})};
  // Names of the listeners called, in the order of the calls. Tests clear it between changes so
  // that each check sees one change's notifications alone.
  std::vector<std::string> heard_;
};

TEST_F(BezierPathTest, ThePathFollowsItsObjectAndItsAncestors) {
  BezierPath& path = MakePath();  // the default: three units straight along local +z
  ExpectNear(path.PointAtTime(1.0f, EndOfPathInstruction::Stop), {0, 0, 3}, "unmoved end");
  GameObject& carrier = world_.CreateObject("Carrier");
  path.GetTransform().SetParent(&carrier.GetTransform());
  carrier.GetTransform().SetPosition({10, 0, 0});
  ExpectNear(path.PointAtTime(0.0f, EndOfPathInstruction::Stop), {10, 0, 0}, "start after the parent moved");
  path.GetTransform().SetLocalEulerAngles({0, 90, 0});  // turned right: local +z is world +x
  // The start is at x = 10 and the path is 3 long, now along world +x, so it ends at 13.
  ExpectNear(path.PointAtTime(1.0f, EndOfPathInstruction::Stop), {13, 0, 0}, "end after turning");
  ExpectNear(path.RotationAtTime(0.5f, EndOfPathInstruction::Stop) * glm::vec3(0, 0, 1), {1, 0, 0}, "facing");
  // Doubling the scale stretches the 3 units to 6, from x = 10 to x = 16. The nearest place to
  // (12, 5, 0) is then 2 along, measured in world units as well.
  path.GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_NEAR(path.Length(), 6.0f, 1e-4f) << "lengths are in world units";
  EXPECT_NEAR(path.ClosestDistanceAlongPath({12, 5, 0}), 2.0f, 1e-4f);
}

TEST_F(BezierPathTest, AMovedClosedPathKeepsItsShapeAndStillCloses) {
  BezierPath& path = MakePath();
  path.SetPoints({{0, 0, 0}, {2, 0, 0}, {4, 0, 2}, {4, 0, 4}});
  path.SetClosed(true);
  const float length = path.Length();
  const std::size_t vertices = path.Path().Vertices().size();
  path.GetTransform().SetPosition({0, 0, 50});
  EXPECT_NEAR(path.Length(), length, 1e-3f);
  // An equal count beside an equal length shows that the move did not alter how finely the path is
  // divided.
  EXPECT_EQ(path.Path().Vertices().size(), vertices);
  ExpectNear(path.PointAtTime(0.0f, EndOfPathInstruction::Loop), {0, 0, 50}, "start");
  // Loop leaves a fraction of exactly 1 at 1, so this reads the far end of the path and not its
  // start a second time.
  ExpectNear(path.PointAtTime(1.0f, EndOfPathInstruction::Loop), {0, 0, 50}, "a closed path ends where it starts");
}

TEST_F(BezierPathTest, FieldsChangedInCodeReshapeThePathAtTheNextQuery) {
  BezierPath& path = MakePath();
  EXPECT_NEAR(path.Length(), 3.0f, 1e-4f);
  // The field is written directly, with no setter to announce it, so the next query has to notice
  // the change itself. Only the end anchor moves, and as all four points stay on one line the
  // length is simply 5.
  path.points.values.back() = {0, 0, 5};
  EXPECT_NEAR(path.Length(), 5.0f, 1e-4f);
  const std::size_t fine = path.Path().Vertices().size();
  // At a spacing of 1, five units need only a handful of vertices. Falling below a fifth of the
  // former count shows the path was sampled again, while its length must not depend on the
  // spacing.
  path.vertexSpacing = 1.0f;
  EXPECT_LT(path.Path().Vertices().size(), fine / 5);
  EXPECT_NEAR(path.Length(), 5.0f, 1e-4f);
}

TEST_F(BezierPathTest, ChangesReachLiveSubscribersOnly) {
  BezierPath& path = MakePath();
  Listen(path, "Walker");
  PathListener& gone = Listen(path, "Car");
  path.SetClosed(true);
  EXPECT_THAT(heard_, testing::ElementsAre("Walker", "Car"));

  heard_.clear();
  // The listener goes without unsubscribing, so the path itself has to leave it out of the next
  // notification.
  world_.Destroy(gone.GetGameObject());
  world_.Frame(1.0 / 60.0);
  path.SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  EXPECT_THAT(heard_, testing::ElementsAre("Walker"));

  heard_.clear();
  // Both calls repeat the present state: the same four points as above, and closed since the first
  // change in this test.
  path.SetPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  path.SetClosed(true);
  EXPECT_TRUE(heard_.empty()) << "setting what is already there changes nothing";
  path.GetTransform().SetPosition({4, 0, 0});
  EXPECT_NEAR(path.PointAtTime(0.0f, EndOfPathInstruction::Stop).x, 4.0f, 1e-4f);
  EXPECT_TRUE(heard_.empty()) << "moving the object does not reshape the path";
}

TEST_F(BezierPathTest, SubscribingAgainReplacesAndUnsubscribingEndsIt) {
  BezierPath& path = MakePath();
  PathListener& walker = Listen(path, "Walker");
  // A subscription belongs to its listener, so the second one takes the place of the first
  // callback. If it were added beside it, "Walker" would be heard as well.
  path.Subscribe(walker, [this] { heard_.push_back("Walker again"); });
  PathListener& bystander = world_.CreateObject("Bystander").AddComponent<PathListener>();
  // Unsubscribing a listener that never subscribed must leave the others' subscriptions alone.
  path.Unsubscribe(bystander);
  path.SetClosed(true);
  EXPECT_THAT(heard_, testing::ElementsAre("Walker again"));

  heard_.clear();
  path.Unsubscribe(walker);
  // The path was closed above, so this is a real change that a remaining subscriber would hear.
  path.SetClosed(false);
  EXPECT_TRUE(heard_.empty());
}

TEST_F(BezierPathTest, ASubscriberDroppedByAnotherDuringANotificationIsNotCalled) {
  BezierPath& path = MakePath();
  PathListener& first = world_.CreateObject("First").AddComponent<PathListener>();
  PathListener& second = world_.CreateObject("Second").AddComponent<PathListener>();
  // Listeners are called in the order they subscribed, so First runs while Second is still waiting
  // in the same notification. Dropping it there must take effect at once, not from the next change
  // on.
  path.Subscribe(first, [&] {
    heard_.push_back("First");
    path.Unsubscribe(second);
  });
  path.Subscribe(second, [this] { heard_.push_back("Second"); });
  path.SetClosed(true);
  EXPECT_THAT(heard_, testing::ElementsAre("First"));
}

TEST_F(BezierPathTest, PointsThatDoNotFitSetInCodeLeaveAPathAtTheObject) {
  BezierPath& path = MakePath();
  path.GetTransform().SetPosition({1, 2, 3});
  // Two points do not make a segment, which takes four, so the path shrinks to a single place: the
  // object's own position, with length 0.
  path.SetPoints({{0, 0, 0}, {1, 0, 0}});
  ExpectNear(path.PointAtTime(0.5f, EndOfPathInstruction::Loop), {1, 2, 3}, "held at the object");
  EXPECT_EQ(path.Length(), 0.0f);
  EXPECT_EQ(path.ClosestDistanceAlongPath({5, 5, 5}), 0.0f);
  // Three queries were made since the points were set, yet exactly one line is expected: the
  // complaint is not repeated for each query.
  EXPECT_THAT(log_.CapturedLines(), testing::ElementsAre(testing::HasSubstr("'Route': BezierPath points: 2 points")));
}

TEST_F(BezierPathTest, ASceneFileGivesPointsInTheObjectsSpace) {
  folder_.Write("scenes/street.json", R"({"objects": [{"name": "Lane", "position": [0, 0, 10], "components": [
    {"type": "BezierPath", "points": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3], [0, 0, 4], [0, 0, 5], [0, 0, 6]],
     "closed": false, "vertexSpacing": 0.5}]}]})");
  world_.LoadSceneNow("street");
  const BezierPath& lane = *world_.Find("Lane")->GetComponent<BezierPath>();
  // Seven points make two segments, 3 * 2 + 1. They run from 0 to 6 along z, and the object stands
  // at z = 10, so halfway is 10 + 3 = 13 in the world.
  EXPECT_NEAR(lane.Length(), 6.0f, 1e-4f);
  ExpectNear(lane.PointAtTime(0.5f, EndOfPathInstruction::Stop), {0, 0, 13}, "halfway");
  EXPECT_FLOAT_EQ(lane.vertexSpacing, 0.5f);
}

TEST_F(BezierPathTest, ASceneFileWithPointsThatDoNotFitIsRefusedNamingTheField) {
  // Three and five points are not of the form 3n + 1. The last list has a fitting count of four,
  // but its final point has only two coordinates.
  const char* badLists[] = {R"([[0, 0, 0], [0, 0, 1], [0, 0, 2]])",
                            R"([[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3], [0, 0, 4]])",
                            R"([[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0]])"};
  for (const char* points : badLists) {
    SCOPED_TRACE(points);
    folder_.Write("scenes/broken.json", std::string(R"({"objects": [{"name": "Lane", "components": [)") +
                                            R"({"type": "BezierPath", "points": )" + points + "}]}]}");
    try {
      world_.LoadSceneNow("broken");
      // This records the failure without leaving the test, so the remaining lists are still tried.
      ADD_FAILURE() << "the scene loaded";
    } catch (const LoadError& error) {
      const std::string message = error.what();
      EXPECT_THAT(message, testing::HasSubstr("broken.json"));
      EXPECT_THAT(message, testing::HasSubstr("/objects/0/components/0/points"));
      // A wrong count and a point of the wrong size are different mistakes, so either hint is
      // accepted.
      EXPECT_THAT(message, testing::AnyOf(testing::HasSubstr("3n + 1 points"), testing::HasSubstr("[x, y, z]")));
    }
  }
}

}  // namespace
}  // namespace platform
