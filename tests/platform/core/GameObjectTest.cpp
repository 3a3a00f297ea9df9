/*
 * Checks what a game object answers about its place in a tree: whether it is active, which
 * components are found above and below it, and its tag and layer. The fixture builds one small
 * weapon with markers on some of its parts. The tests then switch parts off, reorder or destroy
 * them and ask again. GoogleTest makes a new fixture for each test, so such changes never reach
 * the next one.
 */
#include "platform/core/GameObject.h"

#include <vector>

#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using coretest::Marker;
using coretest::Probe;

// Weapon
//   Barrel (Marker)
//     Muzzle (Marker, Probe)
//   Stock (Marker)
class GameObjectTest : public testing::Test {
 protected:
  // Members are initialised in the order they are declared, so each parent must be declared before
  // its children and each object before its marker.
  GameObjectTest()
      : weapon_(world_.CreateObject("Weapon")),
        barrel_(world_.CreateObject("Barrel", &weapon_.GetTransform())),
        muzzle_(world_.CreateObject("Muzzle", &barrel_.GetTransform())),
        stock_(world_.CreateObject("Stock", &weapon_.GetTransform())),
        barrelMarker_(barrel_.AddComponent<Marker>()),
        muzzleMarker_(muzzle_.AddComponent<Marker>()),
        stockMarker_(stock_.AddComponent<Marker>()) {
    // The probe comes after the marker, which makes the marker the first of the muzzle's
    // components.
    muzzle_.AddComponent<Probe>();
  }

  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  GameObject& weapon_;
  GameObject& barrel_;
  GameObject& muzzle_;
  GameObject& stock_;
  Marker& barrelMarker_;
  Marker& muzzleMarker_;
  Marker& stockMarker_;
};

TEST_F(GameObjectTest, ActiveInHierarchyNeedsEveryAncestorActive) {
  EXPECT_TRUE(muzzle_.ActiveInHierarchy());
  weapon_.SetActive(false);
  // The object's own flag stays on; only the answer that takes its ancestors into account changes.
  EXPECT_TRUE(muzzle_.ActiveSelf());
  EXPECT_FALSE(muzzle_.ActiveInHierarchy());
  weapon_.SetActive(true);
  barrel_.SetActive(false);
  EXPECT_FALSE(muzzle_.ActiveInHierarchy());
  EXPECT_TRUE(stock_.ActiveInHierarchy());
}

TEST_F(GameObjectTest, GetComponentInParentLooksAtSelfThenAncestorsThatAreActive) {
  EXPECT_EQ(muzzle_.GetComponentInParent<Marker>(), &muzzleMarker_);
  EXPECT_EQ(muzzle_.GetComponentInParent<Probe>(), muzzle_.GetComponent<Probe>());
  // The weapon has no marker and no parent. The markers below it do not count, as the search only
  // goes up.
  EXPECT_EQ(weapon_.GetComponentInParent<Marker>(), nullptr);

  world_.Destroy(muzzleMarker_);  // gone from lookups at once
  EXPECT_EQ(muzzle_.GetComponentInParent<Marker>(), &barrelMarker_);

  muzzle_.SetActive(false);
  EXPECT_EQ(muzzle_.GetComponentInParent<Marker>(), &barrelMarker_);  // itself inactive, the barrel not
  barrel_.SetActive(false);
  EXPECT_EQ(muzzle_.GetComponentInParent<Marker>(), nullptr);
  // The argument lets inactive objects take part, so the switched-off barrel is found again.
  EXPECT_EQ(muzzle_.GetComponentInParent<Marker>(true), &barrelMarker_);
}

TEST_F(GameObjectTest, GetComponentInChildrenLooksAtSelfThenDescendantsInSiblingOrder) {
  EXPECT_EQ(weapon_.GetComponentInChildren<Marker>(), &barrelMarker_);
  EXPECT_EQ(barrel_.GetComponentInChildren<Marker>(), &barrelMarker_);
  // The walk goes depth first: the barrel, then the muzzle under it, and only then the barrel's
  // sibling.
  EXPECT_EQ(weapon_.GetComponentsInChildren<Marker>(),
            (std::vector<Marker*>{&barrelMarker_, &muzzleMarker_, &stockMarker_}));

  // The stock was created last, so finding it first shows that sibling order decides, not age.
  stock_.GetTransform().SetAsFirstSibling();
  EXPECT_EQ(weapon_.GetComponentInChildren<Marker>(), &stockMarker_);

  barrel_.SetActive(false);
  // Switching off the barrel hides the muzzle's marker too, though the muzzle's own flag is on.
  EXPECT_EQ(weapon_.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&stockMarker_}));
  EXPECT_EQ(weapon_.GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(weapon_.GetComponentInChildren<Probe>(true), muzzle_.GetComponent<Probe>());
  EXPECT_EQ(weapon_.GetComponentsInChildren<Marker>(true),
            (std::vector<Marker*>{&stockMarker_, &barrelMarker_, &muzzleMarker_}));

  weapon_.SetActive(false);
  EXPECT_EQ(weapon_.GetComponentInChildren<Marker>(), nullptr);
}

TEST_F(GameObjectTest, GetComponentsKeepsTheOrderAdded) {
  Marker& second = muzzle_.AddComponent<Marker>();
  EXPECT_EQ(muzzle_.GetComponents<Marker>(), (std::vector<Marker*>{&muzzleMarker_, &second}));
  // The base class matches two markers and a probe. The transform is not among them.
  EXPECT_EQ(muzzle_.GetComponents<Component>().size(), 3u);
  EXPECT_EQ(muzzle_.GetComponent<Component>(), &muzzleMarker_);
}

TEST_F(GameObjectTest, TagsAndLayers) {
  EXPECT_EQ(weapon_.Tag(), "Untagged");
  EXPECT_EQ(weapon_.Layer(), 0);
  weapon_.SetTag("Enemy");
  weapon_.SetLayer(31);
  EXPECT_TRUE(weapon_.CompareTag("Enemy"));
  EXPECT_FALSE(stock_.CompareTag("Enemy"));
  EXPECT_EQ(weapon_.Layer(), 31);
}

using GameObjectDeathTest = GameObjectTest;

// GoogleTest runs suites whose names end in DeathTest before the others. The values tried are the
// nearest ones outside the range.
TEST_F(GameObjectDeathTest, LayersOutOfRangeAssert) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out of this build";
#else
  EXPECT_DEATH(weapon_.SetLayer(32), "layers are 0 to 31");
  EXPECT_DEATH(weapon_.SetLayer(-1), "layers are 0 to 31");
#endif
}

}  // namespace
}  // namespace platform
