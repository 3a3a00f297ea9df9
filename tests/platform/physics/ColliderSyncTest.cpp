// How colliders follow the scene between steps: entries taken out from among
// others, fields edited on enabled colliders, objects turned, re-parented or
// moved to another layer, and layers told not to meet.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

using physicstest::PhysicsTest;
using Entries = std::vector<std::string>;

using ColliderSyncTest = PhysicsTest;

// Most rays here start 5 above an object and go down, so the distance struck is 5 minus the height
// of its top: 4.5 for a box of size 1.
constexpr glm::vec3 kDown{0, -1, 0};

// Removes colliders from the front, the end and the middle in one go, because taking an entry out
// can move another into its place. Whatever moved must still answer for its own object.
TEST_F(ColliderSyncTest, CollidersTakenOutFromAmongOthersLeaveTheRestAsTheyWere) {
  std::vector<Collider*> posts;
  for (int i = 0; i < 5; ++i) {
    posts.push_back(&Make("Post" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0}).AddComponent<BoxCollider>());
  }
  GameObject& cart = Make("Cart", {0, 0, 10});
  // The two colliders below belong to one body, so switching off the wheel must leave the seat in
  // place.
  cart.AddComponent<Rigidbody>().isKinematic = true;
  BoxCollider& wheel = cart.AddComponent<BoxCollider>();
  SphereCollider& seat = cart.AddComponent<SphereCollider>();
  seat.center = {3, 0, 0};

  posts[0]->SetEnabled(false);                  // the first of them
  world_.Destroy(posts[4]->GetGameObject());     // the last
  world_.Destroy(posts[2]->GetGameObject());     // one between
  wheel.SetEnabled(false);                      // a body's part
  Step();

  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("post " + std::to_string(i));
    const glm::vec3 above(3.0f * static_cast<float>(i), 5, 0);
    // Only posts 1 and 3 are left: 0 is disabled, 2 and 4 are destroyed. The pointers to the
    // destroyed ones stay in the list but are not used again.
    EXPECT_EQ(Struck(above, kDown, 10.0f), i % 2 == 1 ? posts[static_cast<std::size_t>(i)] : nullptr);
  }
  EXPECT_EQ(Struck({3, 5, 10}, kDown, 10.0f), &seat);
  EXPECT_EQ(Struck({0, 5, 10}, kDown, 10.0f), nullptr);

  // The ones that moved in the array still follow their objects and fields.
  posts[3]->GetTransform().SetPosition({0, 0, -5});
  // The box now reaches from z = -2.5 to 2.5, so the ray at z = 2 strikes it only if the new size
  // was taken up; at size 1 it ended at 0.5.
  static_cast<BoxCollider*>(posts[1])->size = {1, 1, 5};
  EXPECT_EQ(Struck({0, 5, -5}, kDown, 10.0f), posts[3]);
  EXPECT_EQ(Struck({3, 5, 2}, kDown, 10.0f), posts[1]);
  // A collider switched on again gets a new entry, and must be found where its object stands
  // without a step in between.
  posts[0]->SetEnabled(true);
  wheel.SetEnabled(true);
  EXPECT_EQ(Struck({0, 5, 0}, kDown, 10.0f), posts[0]);
  EXPECT_EQ(Struck({0, 5, 10}, kDown, 10.0f), &wheel);
}

TEST_F(ColliderSyncTest, FieldsEditedOnAnEnabledColliderTakeEffectAtTheNextRayCastOrStep) {
  BoxCollider& box = Make("Box", {0, 0, 0}).AddComponent<BoxCollider>();
  SphereCollider& ball = Make("Ball", {10, 0, 0}).AddComponent<SphereCollider>();
  CapsuleCollider& pole = Make("Pole", {20, 0, 0}).AddComponent<CapsuleCollider>();
  EXPECT_NEAR(Distance({0, 5, 0}, kDown, 10.0f), 4.5f, 1e-3f);

  // From here each edit moves the top that the ray meets. Size 3 puts it at 1.5, so the distance
  // is 3.5; raising the centre by 1 puts it at 2.5, so the distance is 2.5.
  box.size = {1, 3, 1};
  EXPECT_NEAR(Distance({0, 5, 0}, kDown, 10.0f), 3.5f, 1e-3f) << "size";
  box.center = {0, 1, 0};
  EXPECT_NEAR(Distance({0, 5, 0}, kDown, 10.0f), 2.5f, 1e-3f) << "centre";
  ball.radius = 2.0f;
  EXPECT_NEAR(Distance({10, 5, 0}, kDown, 10.0f), 3.0f, 1e-3f) << "radius";
  pole.height = 4.0f;
  EXPECT_NEAR(Distance({20, 5, 0}, kDown, 10.0f), 3.0f, 1e-3f) << "height";
  // Laid along x, the capsule's top is only its radius of 0.5 above the centre, whatever its
  // height.
  pole.axis = CapsuleAxis::X;
  EXPECT_NEAR(Distance({20, 5, 0}, kDown, 10.0f), 4.5f, 1e-3f) << "axis";

  // Turned into a trigger, it stops what skips triggers and starts telling.
  MakeWith<SphereCollider>("Visitor", {0, 0, 0});
  // Box and visitor overlap already, but while neither is a trigger the journal must stay empty.
  Step();
  EXPECT_EQ(TakeJournal(), Entries{});
  box.isTrigger = true;
  // With triggers ignored the ray passes through the box and reaches the visitor, which sits
  // inside it.
  EXPECT_EQ(Struck({0, 5, 0}, kDown, 10.0f, kAllLayers, TriggerHits::Ignore),
            world_.Find("Visitor")->GetComponent<SphereCollider>());
  Step();
  EXPECT_EQ(TakeJournal(), Entries{"Visitor <- Box"}) << "only the visitor has a probe";
}

TEST_F(ColliderSyncTest, AColliderUnderATurningParentStaysInItsTriggerPairs) {
  GameObject& walker = Make("Walker", {0, 0, 0});
  GameObject& body = Make("Body", {0, 0.9f, 0}, &walker);
  body.AddComponent<physicstest::TriggerProbe>().journal = &journal_;
  body.AddComponent<CapsuleCollider>();
  MakeWith<SphereCollider>("Reach", {0.5f, 1, 0}, true).radius = 1.5f;
  Step();
  EXPECT_EQ(TakeJournal(), (Entries{"Body <- Reach", "Reach <- Body"}));
  // Fifty turns of 7.3 degrees make 365, a little over a full round, while the walker drifts 0.49
  // towards the middle of Reach. The body never leaves the sphere, so a pair dropped and found
  // again as the collider is moved would show up as a new event.
  for (int step = 0; step < 50; ++step) {
    walker.GetTransform().Rotate({0, 7.3f, 0});
    walker.GetTransform().SetPosition({0.01f * static_cast<float>(step), 0, 0});
    Step();
  }
  EXPECT_EQ(TakeJournal(), Entries{}) << "still inside: no new event";
}

TEST_F(ColliderSyncTest, ReparentingAndScalingAParentCarryItsCollidersAlong) {
  GameObject& left = Make("Left", {-10, 0, 0});
  GameObject& right = Make("Right", {10, 0, 0});
  GameObject& ball = Make("Ball", {0, 0, 0}, &left);
  ball.GetTransform().SetLocalPosition({0, 0, 0});
  SphereCollider& sphere = ball.AddComponent<SphereCollider>();
  EXPECT_EQ(Struck({-10, 5, 0}, kDown, 10.0f), &sphere);

  // Passing false keeps the local place, so the ball jumps from x = -10 to x = 10 although its own
  // position is never written.
  ball.GetTransform().SetParent(&right.GetTransform(), false);
  EXPECT_EQ(Struck({-10, 5, 0}, kDown, 10.0f), nullptr);
  EXPECT_EQ(Struck({10, 5, 0}, kDown, 10.0f), &sphere);

  // A sphere cannot be stretched along one axis, so the largest scale counts for all of it: 0.5 *
  // 4 = 2, and the ray strikes after 3.
  right.GetTransform().SetLocalScale({1, 4, 1});
  EXPECT_NEAR(Distance({10, 5, 0}, kDown, 10.0f), 3.0f, 1e-3f) << "the largest scale: radius 2";
  // Going back to scale 1 must give the original radius again, so the size has to come from the
  // field and not from the shape as last scaled.
  right.GetTransform().SetLocalScale({1, 1, 1});
  EXPECT_NEAR(Distance({10, 5, 0}, kDown, 10.0f), 4.5f, 1e-3f);
}

// Ray casts one after the other in one piece of game code, nothing moved
// between most of them: each still sees what changed since the one before.
TEST_F(ColliderSyncTest, EachOfTheRayCastsInAFrameSeesWhatChangedSinceTheOneBefore) {
  GameObject& base = Make("Base", {0, 0, 0});
  GameObject& rig = Make("Rig", {0, 0, 0}, &base);
  GameObject& ball = Make("Ball", {0, 0, 0}, &rig);
  // The ball is set off from the rig, so that turning the rig carries it to another place.
  ball.GetTransform().SetLocalPosition({3, 0, 0});
  SphereCollider& sphere = ball.AddComponent<SphereCollider>();
  GameObject& elsewhere = Make("Elsewhere", {0, 0, -30});
  GameObject& cart = Make("Cart", {-20, 0, 0});
  cart.AddComponent<Rigidbody>().isKinematic = true;
  BoxCollider& crate = cart.AddComponent<BoxCollider>();

  // Straight down onto the ball where its object is now, from 5 above, and
  // how far it should be struck: its radius grows with the largest scale.
  const auto ballDistance = [&] {
    return Distance(ball.GetTransform().Position() + glm::vec3(0, 5, 0), kDown, 10.0f);
  };
  // Reads the scale and radius at the time of the call, so the same expectation holds after each
  // change below.
  const auto expected = [&] {
    const glm::vec3 scale = ball.GetTransform().LossyScale();
    return 5.0f - sphere.radius * glm::max(scale.x, glm::max(scale.y, scale.z));
  };
  // The order matters, as each change starts from what the last one left. The move takes the ball
  // to (3, 0, 4) and the turn to (0, 0, 1). Under the other parent it is at (3, 0, -30), where the
  // scale of 3 makes the radius 1.5 and the smaller field makes it 0.75. Back under the rig it is
  // at (0, 0, 1) again with radius 0.25.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"its grandparent moved", [&] { base.GetTransform().SetPosition({0, 0, 4}); }},
      {"its parent turned", [&] { rig.GetTransform().SetLocalEulerAngles({0, 90, 0}); }},
      {"given another parent, keeping its local place",
       [&] { ball.GetTransform().SetParent(&elsewhere.GetTransform(), false); }},
      {"its new parent scaled", [&] { elsewhere.GetTransform().SetLocalScale({1, 3, 1}); }},
      {"its own radius", [&] { sphere.radius = 0.25f; }},
      {"back under its old parent, keeping its local place",
       [&] { ball.GetTransform().SetParent(&rig.GetTransform(), false); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    const glm::vec3 was = ball.GetTransform().Position();
    // Casting before the change brings the physics world up to date, so the cast after it has just
    // this one change to find.
    ASSERT_NEAR(ballDistance(), expected(), 1e-3f) << "before";
    change();
    EXPECT_NEAR(ballDistance(), expected(), 1e-3f);
    // Scaling and the new radius leave the ball where it is, and a ray there would rightly strike
    // it. Only the changes that carry it away can leave the old place empty.
    if (glm::distance(was, ball.GetTransform().Position()) > 1.0f) {
      EXPECT_EQ(Struck(was + glm::vec3(0, 5, 0), kDown, 10.0f), nullptr) << "where it was";
    }
  }

  EXPECT_EQ(Struck({-20, 5, 0}, kDown, 10.0f), &crate);
  cart.GetTransform().SetPosition({-20, 0, 10});
  EXPECT_EQ(Struck({-20, 5, 0}, kDown, 10.0f), nullptr) << "a kinematic body moved by its transform";
  EXPECT_EQ(Struck({-20, 5, 10}, kDown, 10.0f), &crate);

  // Worked out once, while the ball exists; it goes with its parent below and cannot be asked for
  // its place afterwards.
  const glm::vec3 above = ball.GetTransform().Position() + glm::vec3(0, 5, 0);
  base.SetActive(false);
  EXPECT_EQ(Struck(above, kDown, 10.0f), nullptr) << "an ancestor switched off";
  base.SetActive(true);
  EXPECT_EQ(Struck(above, kDown, 10.0f), &sphere) << "and on again";
  // Neither a step nor a frame runs before the next cast, so colliders below a destroyed object
  // have to drop out of ray casts at once.
  world_.Destroy(rig);
  EXPECT_EQ(Struck(above, kDown, 10.0f), nullptr) << "its parent being destroyed";
  world_.Destroy(cart);
  EXPECT_EQ(Struck({-20, 5, 10}, kDown, 10.0f), nullptr) << "a body being destroyed";
}

TEST_F(ColliderSyncTest, LayersToldNotToMeetMakeNoTriggerPairAndNoContact) {
  constexpr int kGhosts = 12;
  MakeWith<SphereCollider>("Volume", {0, 0, 0}, true);
  SphereCollider& visitor = MakeWith<SphereCollider>("Visitor", {3, 0, 0});
  // Set for one order of the two layers and read back in the other, since the rule holds for the
  // pair. The layer's meeting with itself is not affected.
  Physics().SetLayersCollide(kGhosts, 0, false);
  EXPECT_FALSE(Physics().LayersCollide(0, kGhosts));
  EXPECT_TRUE(Physics().LayersCollide(kGhosts, kGhosts));

  visitor.GetGameObject().SetLayer(kGhosts);
  // Well inside the volume, so the layers alone keep the two from becoming a pair.
  visitor.GetTransform().SetPosition({0.5f, 0, 0});
  Step(2);
  EXPECT_EQ(TakeJournal(), Entries{});

  visitor.GetGameObject().SetLayer(3);  // a layer change alone brings them together
  Step();
  EXPECT_EQ(TakeJournal(), (Entries{"Volume <- Visitor", "Visitor <- Volume"}));
  // Changing the layer parts the two without moving them. The step lets that be noticed, so that
  // coming back counts as a new entry and is told again; had the pair been kept, the journal would
  // be empty.
  visitor.GetGameObject().SetLayer(kGhosts);
  Step();
  visitor.GetGameObject().SetLayer(3);
  Step();
  EXPECT_EQ(TakeJournal(), (Entries{"Volume <- Visitor", "Visitor <- Volume"})) << "parted while apart by layer";

  // A body on a layer that does not meet the ground's falls through it.
  GameObject& ground = Make("Ground", {0, -10, 0});
  ground.AddComponent<BoxCollider>().size = {20, 1, 20};
  // The same drop with the layers meeting and then apart, so only that setting can explain the
  // difference.
  for (const bool meet : {true, false}) {
    SCOPED_TRACE(meet ? "meeting" : "apart");
    Physics().SetLayersCollide(kGhosts, 0, meet);
    GameObject& crate = Make("Crate", {5, -8, 5});
    crate.SetLayer(kGhosts);
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    Step(60);
    // The ground's top is at -9.5, so a crate that lands rests with its centre near -9, above the
    // limit. One that falls through passes -10.
    EXPECT_EQ(crate.GetTransform().Position().y > -10.0f, meet);
    // Cleared away, with a step to let it go, before the next round makes a crate in the same
    // place.
    world_.Destroy(crate);
    Step();
  }
}

}  // namespace
}  // namespace platform
