/*
 * Tests a list of handlers that components join under an operation name and that one Raise runs in
 * joining order. Owner and name together are the key for Remove and Contains. Most handlers here
 * come from Hear and write their tag and argument into heard_, so a test reads from it who ran, in
 * what order and with what value. Owners are probes in a bare world, where a destroyed object
 * stays until the frame ends, so an owner can be on its way out while its handler is still listed.
 */
#include "events/CallbackList.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Probe.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace Tarnwick::Scripts::Events {
namespace {

class CallbackListTest : public testing::Test {
 protected:
  coretest::Probe& MakeOwner(const std::string& name) {
    return world_.CreateObject(name).AddComponent<coretest::Probe>();
  }
  // A handler that writes "<tag> <argument>" into `heard`.
  CallbackList<int>::Handler Hear(const std::string& tag) {
    return [this, tag](int value) { heard_.push_back(tag + " " + std::to_string(value)); };
  }

  // Declared before world_, which is built on it and is therefore destroyed first.
  platform::Log log_{platform::Log::Options{.toStandardError = false, .capture = true}};
  platform::World world_{log_};
  std::vector<std::string> heard_;
};

TEST_F(CallbackListTest, RaisingRunsEveryHandlerInTheOrderTheyJoined) {
  coretest::Probe& first = MakeOwner("First");
  coretest::Probe& second = MakeOwner("Second");
  CallbackList<int> list;
  // The second owner joins first, so joining order and creation order differ and only the former
  // passes.
  list.Add(second, "Hear", Hear("second"));
  list.Add(first, "Hear", Hear("first"));
  // An empty owner ties the handler to no object.
  list.Add({}, "Hear", Hear("code"));

  list.Raise(7);

  EXPECT_EQ(heard_, (std::vector<std::string>{"second 7", "first 7", "code 7"}));
}

TEST_F(CallbackListTest, APublicListStartsWithOneHandlerThatDoesNothing) {
  CallbackList<int> list = CallbackList<int>::WithDoNothingHandler();
  EXPECT_EQ(list.Count(), 1U);
  list.Raise(1);
  EXPECT_EQ(list.Count(), 1U) << "the do-nothing handler has no owner to lose";
}

TEST_F(CallbackListTest, RemovingTakesOutOnlyThatOwnersOperationAndIgnoresOneNotThere) {
  coretest::Probe& owner = MakeOwner("Owner");
  coretest::Probe& other = MakeOwner("Other");
  CallbackList<int> list;
  list.Add(owner, "Start", Hear("owner start"));
  list.Add(owner, "Finish", Hear("owner finish"));
  list.Add(other, "Start", Hear("other start"));

  list.Remove(owner, "Start");
  // The repeated removal finds nothing, and the next one names an operation that only the other
  // owner has. Neither may disturb the rest.
  list.Remove(owner, "Start");
  list.Remove(other, "Finish");
  list.Raise(2);

  EXPECT_EQ(heard_, (std::vector<std::string>{"owner finish 2", "other start 2"}));
  EXPECT_FALSE(list.Contains(owner, "Start"));
  EXPECT_TRUE(list.Contains(owner, "Finish"));
}

TEST_F(CallbackListTest, AnOwnerOnItsWayOutIsSkippedAndDroppedOnceGone) {
  coretest::Probe& leaving = MakeOwner("Leaving");
  coretest::Probe& staying = MakeOwner("Staying");
  CallbackList<int> list;
  list.Add(leaving, "Hear", Hear("leaving"));
  list.Add(staying, "Hear", Hear("staying"));

  world_.Destroy(leaving.GetGameObject());
  list.Raise(1);
  EXPECT_EQ(list.Count(), 2U) << "destruction waits for the end of the frame";
  world_.Frame(1.0 / 60.0);
  // The entry is dropped by this raise, the first after its owner has really gone.
  list.Raise(2);

  EXPECT_EQ(heard_, (std::vector<std::string>{"staying 1", "staying 2"}));
  EXPECT_EQ(list.Count(), 1U);
}

TEST_F(CallbackListTest, HandlersThatJoinOrLeaveDuringARaiseChangeOnlyTheNextRaise) {
  coretest::Probe& owner = MakeOwner("Owner");
  CallbackList<int> list;
  // A raise works on the handlers present when it began: the one removed here still runs, and the
  // one added waits for the next raise.
  list.Add(owner, "Change", [&](int) {
    heard_.push_back("change");
    list.Remove(owner, "Later");
    list.Add(owner, "Joined", Hear("joined"));
  });
  list.Add(owner, "Later", Hear("later"));

  list.Raise(1);
  // Otherwise the second raise would run this handler again and log another "change".
  list.Remove(owner, "Change");
  list.Raise(2);

  EXPECT_EQ(heard_, (std::vector<std::string>{"change", "later 1", "joined 2"}));
}

TEST_F(CallbackListTest, AnOwnersOperationIsCalledOnThatOwner) {
  coretest::Probe& owner = MakeOwner("Owner");
  CallbackList<> list;
  list.Add(owner, "Ping", &coretest::Probe::Ping);
  // Empties the journal of anything the setup wrote, so only the raised call is left to compare.
  coretest::TakeJournal();

  list.Raise();

  EXPECT_EQ(coretest::TakeJournal(), (std::vector<std::string>{"Owner:Ping"}));
  EXPECT_TRUE(list.Contains(owner, "Ping"));
}

}  // namespace
}  // namespace Tarnwick::Scripts::Events
