// The typed bus: one channel per event type, its registry, and the order and
// values its handlers get.

#include "events/GlobalEvents.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "events/EventCatalogue.h"
#include "events/GlobalEventsMaitenance.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "support/GameTest.h"

namespace Tarnwick::Scripts::Events {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Event types of this test's own, so no other test's channels are touched.
struct Heard {
  // Written after the listener's name in the journal, so an entry shows which raise it came from.
  int value = 0;
};
// Raised in one test and never given a handler, so its channel must stay out of the recorded list.
struct NeverHandled {};

class Listener : public platform::Component {
 public:
  // Not owned. OnHeard follows it without a check, so it has to be set before the first raise, as
  // MakeListener does.
  std::vector<std::string>* journal = nullptr;
  std::string name;

  void OnHeard(Heard event) { journal->push_back(name + " " + std::to_string(event.value)); }

  static void Describe(platform::TypeBuilder<Listener>& type) { type.Name("Listener"); }
};

class GlobalEventsTest : public gametest::GameTest {
 protected:
  GlobalEventsTest() { world_.Types().Register<Listener>(); }

  // Gives every listener the same journal, so the order of entries is the order of calls across
  // listeners. A listener named "first" that gets the value 7 adds "first 7".
  Listener& MakeListener(const std::string& name) {
    auto& listener = world_.CreateObject(name).AddComponent<Listener>();
    listener.journal = &journal_;
    listener.name = name;
    return listener;
  }

  // A constexpr reference can bind only to an object with static storage, so this is the bus's own
  // Happened: what is added through it is reached by GlobalEvents<Heard>::Call.
  static constexpr auto& kHappened = GlobalEvents<Heard>::Happened;
  std::vector<std::string> journal_;
};

// Compares addresses and counts instead of searching, so a channel recorded twice shows up as 2.
[[nodiscard]] std::size_t TimesRecorded(const GlobalEvents<>& channel) {
  return static_cast<std::size_t>(std::count(GlobalEventsMaitenance::globalEvents.begin(),
                                             GlobalEventsMaitenance::globalEvents.end(), &channel));
}

TEST_F(GlobalEventsTest, RaisingATypeNobodyHandlesMakesItsChannelButDoesNotRecordIt) {
  GlobalEvents<NeverHandled>::Call({});
  EXPECT_FALSE(GlobalEvents<NeverHandled>::EventSystemInstance().HasHandlers());
  EXPECT_EQ(TimesRecorded(GlobalEvents<NeverHandled>::EventSystemInstance()), 0u);
  EXPECT_EQ(&GlobalEvents<NeverHandled>::EventSystemInstance(), &GlobalEvents<NeverHandled>::EventSystemInstance())
      << "one channel per type";
}

TEST_F(GlobalEventsTest, HandlersRunInTheOrderTheyJoinedEachWithTheSameValueAndTwiceIfAddedTwice) {
  Listener& first = MakeListener("first");
  Listener& second = MakeListener("second");
  kHappened.Add(first, "OnHeard", &Listener::OnHeard);
  kHappened.Add(second, "OnHeard", &Listener::OnHeard);
  kHappened.Add(first, "OnHeard", &Listener::OnHeard);
  GlobalEvents<Heard>::Call({7});
  EXPECT_THAT(journal_, ElementsAre("first 7", "second 7", "first 7"));

  journal_.clear();
  // One call takes out one registration, the latest that matches the owner and name: first,
  // second, first becomes first, second. Had the earlier one gone, the journal would read "second
  // 8", "first 8".
  kHappened.Remove(platform::Handle<platform::Component>(&first), "OnHeard");
  // A name that was never joined under matches nothing and leaves the other registrations alone.
  kHappened.Remove(platform::Handle<platform::Component>(&first), "NotJoined");
  GlobalEvents<Heard>::Call({8});
  EXPECT_THAT(journal_, ElementsAre("first 8", "second 8")) << "the later of first's two registrations left";
}

TEST_F(GlobalEventsTest, AddingRemovingAndAddingAgainRecordsTheChannelOnce) {
  Listener& listener = MakeListener("listener");
  const GlobalEvents<>& channel = GlobalEvents<Heard>::EventSystemInstance();
  kHappened.Add(listener, "OnHeard", &Listener::OnHeard);
  kHappened.Remove(platform::Handle<platform::Component>(&listener), "OnHeard");
  EXPECT_EQ(TimesRecorded(channel), 1u) << "the channel stays recorded with no handler left";
  kHappened.Add(listener, "OnHeard", &Listener::OnHeard);
  EXPECT_EQ(TimesRecorded(channel), 1u);

  // The listener is still alive here and was joined a moment ago, so the empty journal below can
  // come only from the reset.
  GlobalEventsMaitenance::ResetStatics();
  EXPECT_THAT(GlobalEventsMaitenance::globalEvents, IsEmpty());
  GlobalEvents<Heard>::Call({1});
  EXPECT_THAT(journal_, IsEmpty()) << "a reset bus has no handlers";
}

TEST_F(GlobalEventsTest, AHandlerThatThrowsStopsTheRaiseAndTheCallerGetsTheFailure) {
  Listener& after = MakeListener("after");
  // Joined before the listener, so it runs first and its exception keeps the raise from reaching
  // "after".
  kHappened.Add({}, "Throw", [](Heard) { throw std::runtime_error("handler failed"); });
  kHappened.Add(after, "OnHeard", &Listener::OnHeard);
  EXPECT_THROW(GlobalEvents<Heard>::Call({3}), std::runtime_error);
  EXPECT_THAT(journal_, IsEmpty());
}

TEST_F(GlobalEventsTest, AHandlerWhoseComponentIsGoneIsNotRun) {
  Listener& gone = MakeListener("gone");
  Listener& kept = MakeListener("kept");
  kHappened.Add(gone, "OnHeard", &Listener::OnHeard);
  kHappened.Add(kept, "OnHeard", &Listener::OnHeard);
  // Nobody removes the handler by hand; the frame lets the destruction finish before the raise,
  // and the channel must then pass over the dead owner by itself.
  world_.Destroy(gone.GetGameObject());
  Frames(1);
  GlobalEvents<Heard>::Call({5});
  EXPECT_THAT(journal_, ElementsAre("kept 5"));
}

}  // namespace
}  // namespace Tarnwick::Scripts::Events
