// The world's components grouped by class: adding, removing and the groups a
// query by type gets. What World::FindAll and FindFirst make of them is in
// WorldTest.

#include "platform/core/ComponentIndex.h"

#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using coretest::Marker;
using coretest::Probe;

TEST(ComponentIndexTest, AddingTwiceOrRemovingWhatWasNeverAddedChangesNothing) {
  Log log{Log::Options{.toStandardError = false, .capture = true}};
  World world{log};
  GameObject& object = world.CreateStagedObject("Staged", world.ActiveScene());
  Marker& first = object.AddComponent<Marker>();
  Marker& second = object.AddComponent<Marker>();
  Marker& third = object.AddComponent<Marker>();
  ComponentIndex index;
  index.Remove(first);
  index.Add(first);
  index.Add(second);
  index.Add(first);
  index.Add(third);
  EXPECT_EQ(index.Count(), 3u);
  ASSERT_EQ(index.GroupsOf<Marker>().size(), 1u);
  EXPECT_TRUE(index.GroupsOf<Probe>().empty());

  // Taking out the first moves the last into its place; each can still leave.
  index.Remove(first);
  EXPECT_EQ(*index.GroupsOf<Marker>().front(), (ComponentIndex::Members{&third, &second}));
  index.Remove(second);
  index.Remove(second);
  EXPECT_EQ(*index.GroupsOf<Marker>().front(), ComponentIndex::Members{&third});
  index.Remove(third);
  EXPECT_EQ(index.Count(), 0u);
  world.DiscardStaged(object);
}

}  // namespace
}  // namespace platform
