/*
 * Exercises coroutines and delayed calls that belong to a component, with the frames of the world
 * run by hand at 1/60 s. Routines and operations write entries such as "fire@30", text and then
 * frame number, into a shared journal, and a test compares the whole list, so order, timing and
 * absence are checked together. TakeJournal hands over the entries so far and leaves the journal
 * empty for the next stage. Routines hold references to their Host, which has to outlive them. The
 * world counts running chains, and the captured log shows refusals and failures.
 */
#include "platform/core/Routine.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FakeSceneSource.h"
#include "Probe.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using coretest::FakeSceneSource;
using coretest::Journal;
using coretest::TakeJournal;
using coretest::Without;
using Entries = std::vector<std::string>;

constexpr double kFrame = 1.0 / 60.0;

// Owns the routines under test and takes delayed calls.
class Host : public Component {
 public:
  static void Describe(TypeBuilder<Host>& type) {
    // Invoke finds an operation by these names, and the message for an unknown name lists them in
    // this order.
    type.Name("Host").Operation("Fire", &Host::Fire).Operation("Reload", &Host::Reload).Operation("Hide", &Host::Hide);
  }
  void Fire(int rounds) { Journal().push_back("Fire " + std::to_string(rounds) + "@" + Frame()); }
  void Reload() { Journal().push_back("Reload@" + Frame()); }
  void Hide(const std::string& name) { GetWorld().Find(name)->SetActive(false); }
  // Reads 0 until the first frame has run, so an entry ending in "@0" was written while the
  // routine was being started.
  [[nodiscard]] std::string Frame() const { return std::to_string(GetWorld().GetTime().FrameCount()); }
};

void Note(const Host& host, const std::string& what) { Journal().push_back(what + "@" + host.Frame()); }

// Writes "<name> gone" when the routine frame holding it is destroyed, ended
// or not.
struct FrameSentinel {
  std::string name;
  ~FrameSentinel() { Journal().push_back(name + " gone"); }
};

// The text is taken by value because the coroutine outlives the call: a reference to a temporary
// string would dangle after the first wait. The host is only referred to, so it must still exist
// when the wait ends.
Routine WaitThenNote(const Host& host, float seconds, std::string what) {
  co_await Wait(seconds);
  Note(host, what);
}

// Waits before it notes, so the first entry belongs to the frame after the start: started at frame
// 0 with times 3, it writes at 1, 2 and 3.
Routine NoteEachFrame(const Host& host, std::string what, int times) {
  for (int i = 0; i < times; ++i) {
    co_await NextFrame();
    Note(host, what);
  }
}

// Runs the action, then goes on to the next wait: what a routine does between
// two waits, for the tests of routines that stop or deactivate themselves.
Routine ActThenWait(Host& host, std::function<void(Host&)> act) {
  FrameSentinel sentinel{"routine"};
  co_await NextFrame();
  // Even an action that stops this routine returns here, and the note below is still written. The
  // routine ends at the wait after that, so "resumed after it" must not show up in the journal.
  act(host);
  Note(host, "went on to its next wait");
  co_await NextFrame();
  Note(host, "resumed after it");
}

class RoutineTest : public testing::Test {
 protected:
  // The journal is shared between tests, so it is emptied here of whatever an earlier test left
  // behind.
  RoutineTest() : host_(world_.CreateObject("Sniper").AddComponent<Host>()) { Journal().clear(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world_.Frame(kFrame);
  }
  // Frames run until the journal has an entry; -1 if none came within the limit.
  int FramesUntilNoted(int limit = 10000) {
    // The journal has to be empty on entry, or the count is 1 whatever the routine does.
    for (int frames = 1; frames <= limit; ++frames) {
      world_.Frame(kFrame);
      if (!Journal().empty()) return frames;
    }
    return -1;
  }

  // The order matters: the world uses the log and host_ refers into the world, and members are
  // destroyed in reverse.
  Log log_{Log::Options{.toStandardError = false, .capture = true}};
  World world_{log_};
  Host& host_;
};

// ---------------------------------------------------------------------------
// Waiting

TEST_F(RoutineTest, AWaitLastsThatMuchGameTimeAtAnyTimeScale) {
  // Frames are the wait divided by the game time of one frame: 0.1 s at scale 0.5 is 0.1 / (0.5 /
  // 60) = 12.
  struct Case {
    float timeScale;
    float seconds;
    int frames;  // of 1/60 s real time
  };
  // At time scale 0.3 a wait of 1 s takes 3.33 s of real time.
  const std::vector<Case> cases = {{1.0f, 1.0f, 60}, {0.3f, 1.0f, 200}, {2.0f, 1.0f, 30},
                                   {1.0f, 0.25f, 15}, {0.5f, 0.1f, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + ", wait " + std::to_string(c.seconds));
    world_.GetTime().SetTimeScale(c.timeScale);
    const double realStart = world_.GetTime().RealTime();
    host_.StartRoutine(WaitThenNote(host_, c.seconds, "woke"));
    EXPECT_EQ(FramesUntilNoted(), c.frames);
    EXPECT_NEAR(world_.GetTime().RealTime() - realStart, c.frames * kFrame, 1e-6);
    // Empties the journal, as the next case counts frames until the first entry.
    TakeJournal();
  }
}

TEST_F(RoutineTest, AWaitStartedMidFrameCountsFromThatFrame) {
  Frames(10);
  coretest::Probe& starter = world_.CreateObject("Starter").AddComponent<coretest::Probe>();
  // The hook runs inside frame 11, so 0.5 s, or 30 frames, must end at frame 41. Counting from the
  // frame before or after would move the entry by one.
  starter.On(coretest::Hook::Frame, [this](coretest::Probe&) {
    if (world_.GetTime().FrameCount() == 11) host_.StartRoutine(WaitThenNote(host_, 0.5f, "woke"));
  });
  Frames(40);
  // The probe writes its own lifecycle entries to the same journal; they are dropped here to leave
  // the routine's.
  EXPECT_EQ(Without(TakeJournal(), {"Created", "Enabled", "FirstFrame", "Frame", "LateFrame"}), Entries{"woke@41"});
}

TEST_F(RoutineTest, ATimeScaleChangeMidWaitStretchesTheRest) {
  host_.StartRoutine(WaitThenNote(host_, 1.0f, "woke"));
  Frames(30);  // half the wait
  world_.GetTime().SetTimeScale(0.0f);
  Frames(100);  // stopped
  EXPECT_TRUE(Journal().empty());
  world_.GetTime().SetTimeScale(0.5f);
  // The other half second at half speed.
  EXPECT_EQ(FramesUntilNoted(), 60);
}

TEST_F(RoutineTest, AWaitOfZeroAndNextFrameResumeOnTheNextFrameEvenWithTimeStopped) {
  world_.GetTime().SetTimeScale(0.0f);
  host_.StartRoutine(WaitThenNote(host_, 0.0f, "zero"));
  host_.StartRoutine(WaitThenNote(host_, -1.0f, "negative"));
  host_.StartRoutine(NoteEachFrame(host_, "next", 3));
  // Game time stands still, so this wait never ends; its absence from the list shows that only
  // waits of zero or less get by without game time.
  host_.StartRoutine(WaitThenNote(host_, 0.1f, "timed"));
  Frames(3);
  EXPECT_EQ(TakeJournal(), (Entries{"zero@1", "negative@1", "next@1", "next@2", "next@3"}));
}

Routine StartAnotherThatWaitsAFrame(Host& host) {
  co_await NextFrame();
  Note(host, "outer");
  host.StartRoutine(NoteEachFrame(host, "inner", 1));
}

// The outer routine resumes in frame 1 and starts the inner one during that same pass. If the pass
// also picked up newly started routines, the inner entry would read "inner@1".
TEST_F(RoutineTest, ARoutineStartedWhileRoutinesResumeWaitsForTheNextFrame) {
  host_.StartRoutine(StartAnotherThatWaitsAFrame(host_));
  Frames(2);
  EXPECT_EQ(TakeJournal(), (Entries{"outer@1", "inner@2"}));
}

// ---------------------------------------------------------------------------
// Awaiting routines

Routine Reload(const Host& host, float seconds) {
  // Lives in the coroutine's frame, so "reload gone" follows "reload done" when the routine ends
  // by itself, and stands alone when it is stopped in mid-wait.
  FrameSentinel sentinel{"reload"};
  Note(host, "reload starts");
  co_await Wait(seconds);
  Note(host, "reload done");
}

// Has no wait, yet co_return makes it a coroutine. Awaiting it must go straight on in the same
// frame.
Routine Instant(const Host& host) {
  Note(host, "instant");
  co_return;
}

// Started at frame 0, the first reload ends at 30 (0.5 s), the plain wait at 45 (0.25 s more) and
// the second reload at 60.
Routine Shoot(const Host& host) {
  Note(host, "aim");
  co_await Instant(host);
  Note(host, "after instant");
  co_await Reload(host, 0.5f);
  Note(host, "fire");
  co_await Wait(0.25f);
  co_await Reload(host, 0.25f);
  Note(host, "done");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndWithItsWaitsThenGoesOn) {
  host_.StartRoutine(Shoot(host_));
  // Starting runs the routine at once up to its first real wait, here inside the first reload,
  // before any frame has run.
  EXPECT_EQ(TakeJournal(), (Entries{"aim@0", "instant@0", "after instant@0", "reload starts@0"}));
  EXPECT_EQ(world_.RunningRoutineCount(), 1u);  // one chain, however deep
  Frames(60);
  // "reload gone" comes before "fire": the awaited routine's frame is destroyed before the
  // awaiting one goes on.
  EXPECT_EQ(TakeJournal(), (Entries{"reload done@30", "reload gone", "fire@30", "reload starts@45",
                                    "reload done@60", "reload gone", "done@60"}));
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);
}

// ---------------------------------------------------------------------------
// Stopping

TEST_F(RoutineTest, StopRoutineAndStopAllRoutinesEndOnlyTheOwnersRoutines) {
  Host& other = world_.CreateObject("Spotter").AddComponent<Host>();
  const RoutineId first = host_.StartRoutine(NoteEachFrame(host_, "first", 5));
  host_.StartRoutine(NoteEachFrame(host_, "second", 5));
  host_.StartRoutine(Shoot(host_));
  other.StartRoutine(NoteEachFrame(other, "other", 5));
  // Shoot has already written its opening entries while being started; they are not part of what
  // is tested.
  TakeJournal();
  // Three chains on the first host and one on the other.
  EXPECT_EQ(world_.RunningRoutineCount(), 4u);

  host_.StopRoutine(first);
  Frames(1);
  EXPECT_EQ(TakeJournal(), (Entries{"second@1", "other@1"}));

  host_.StopAllRoutines();
  // The awaited reload's frame goes with the chain that awaited it.
  EXPECT_EQ(TakeJournal(), Entries{"reload gone"});
  EXPECT_EQ(world_.RunningRoutineCount(), 1u);
  // The other routine has four of its five notes to go; 40 frames also pass the points where the
  // stopped Shoot would have written.
  Frames(40);
  EXPECT_EQ(TakeJournal(), (Entries{"other@2", "other@3", "other@4", "other@5"}));
}

// A routine cannot be destroyed while its own code is running, so ending it from inside takes
// effect at its next wait. Each case ends the routine by a different way, and the journal must
// look the same for all of them.
TEST_F(RoutineTest, ARoutineThatEndsItselfOrItsObjectGoesOnlyAsFarAsItsNextWait) {
  struct Case {
    const char* what;
    std::function<void(Host&)> act;
    bool objectActiveAfter;
  };
  const std::vector<Case> cases = {
      {"stops all routines", [](Host& self) { self.StopAllRoutines(); }, true},
      {"deactivates its object", [](Host& self) { self.GetGameObject().SetActive(false); }, false},
      {"deactivates its parent", [](Host& self) { self.GetTransform().GetParent()->GetGameObject().SetActive(false); },
       false},
      {"destroys its object", [](Host& self) { self.GetWorld().Destroy(self.GetGameObject()); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& parent = world_.CreateObject("Parent");
    Host& host = world_.CreateObject("Shooter", &parent.GetTransform()).AddComponent<Host>();
    // Goes null once the object is destroyed, which lets the check at the end ask about an object
    // that may be gone.
    const Handle<GameObject> object = &host.GetGameObject();
    host.StartRoutine(ActThenWait(host, c.act));
    // The frame count runs on from case to case, so the expected number is worked out afresh.
    const std::string nextFrame = std::to_string(world_.GetTime().FrameCount() + 1);
    // Three frames are more than the second wait needs, so a routine that wrongly lived on would
    // write its last note.
    Frames(3);
    EXPECT_EQ(TakeJournal(), (Entries{"went on to its next wait@" + nextFrame, "routine gone"}));
    EXPECT_EQ(world_.RunningRoutineCount(), 0u);
    EXPECT_EQ(object && object->ActiveInHierarchy(), c.objectActiveAfter);
    world_.Destroy(parent);
    Frames(1);
  }
}

// The child stops its owner's routines while this one is waiting for it. "parent resumed" must not
// appear, since the whole chain goes and not just the child.
Routine StopFromInsideAChild(Host& host) {
  co_await ActThenWait(host, [](Host& self) { self.StopAllRoutines(); });
  Note(host, "parent resumed");
}

TEST_F(RoutineTest, AnAwaitedRoutineCanStopTheWholeChain) {
  host_.StartRoutine(StopFromInsideAChild(host_));
  Frames(3);
  EXPECT_EQ(TakeJournal(), (Entries{"went on to its next wait@1", "routine gone"}));
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirOwnersGoingAndNeverComeBack) {
  struct Case {
    const char* what;
    std::function<void(World&, GameObject&)> end;
    // A scene load is carried out at the end of the frame it is asked for
    // before; until then the frame runs as ever.
    bool lastFrameRuns = false;
  };
  // Supplies an empty scene called "next" for the case that loads one.
  FakeSceneSource source;
  source.AddScene("next", [](World&, Scene&) {});
  world_.SetSceneSource(&source);
  const std::vector<Case> cases = {
      {"object destroyed", [](World& world, GameObject& object) { world.Destroy(object); }},
      {"component destroyed", [](World& world, GameObject& object) { world.Destroy(*object.GetComponent<Host>()); }},
      {"object deactivated", [](World&, GameObject& object) { object.SetActive(false); }},
      {"scene unloaded", [](World& world, GameObject&) { world.LoadScene("next"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& object = world_.CreateObject("Owner");
    const Handle<GameObject> owner = &object;
    Host& host = object.AddComponent<Host>();
    host.StartRoutine(Reload(host, 0.5f));
    host.StartRoutine(NoteEachFrame(host, "tick", 100));
    Frames(1);
    // Drops the "reload starts" entry and the first tick, so what follows comes from the ending
    // alone.
    TakeJournal();

    c.end(world_, object);
    Frames(1);
    // Read after the frame has run, so it names the frame in which a last tick would have been
    // written.
    const std::string tick = "tick@" + std::to_string(world_.GetTime().FrameCount());
    EXPECT_EQ(TakeJournal(), c.lastFrameRuns ? (Entries{tick, "reload gone"}) : Entries{"reload gone"});
    EXPECT_EQ(world_.RunningRoutineCount(), 0u);
    if (owner) owner->SetActive(true);  // coming back does not bring the routines back
    // Longer than the 0.5 s reload, so a routine brought back by reactivation would show either as
    // a tick or as a finished reload.
    Frames(60);
    EXPECT_EQ(TakeJournal(), Entries{});
    if (owner) world_.Destroy(*owner);
    Frames(1);
  }
}

// Disabling a component differs from deactivating its object: here the routine keeps running.
TEST_F(RoutineTest, ADisabledComponentsRoutinesGoOn) {
  host_.StartRoutine(NoteEachFrame(host_, "tick", 2));
  host_.SetEnabled(false);
  Frames(2);
  EXPECT_EQ(TakeJournal(), (Entries{"tick@1", "tick@2"}));
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
  host_.GetGameObject().SetActive(false);
  const RoutineId id = host_.StartRoutine(NoteEachFrame(host_, "tick", 2));
  // An empty id is how the caller learns that nothing was started.
  EXPECT_EQ(id, RoutineId{});
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);
  EXPECT_TRUE(log_.Captured("Host on 'Sniper': a routine cannot start while the object is inactive"));
  // Becoming active again must not start the routine that was refused earlier.
  host_.GetGameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(TakeJournal(), Entries{});
}

// ---------------------------------------------------------------------------
// Failures

Routine FailAfter(const Host& host, float seconds) {
  co_await Wait(seconds);
  Note(host, "about to fail");
  throw std::runtime_error("scope jammed");
}

Routine FailAtOnce() {
  throw std::runtime_error("no ammunition");
  // Not reached, but it makes the function a coroutine. Without it the exception would leave the
  // call itself, before StartRoutine had a routine to run.
  co_return;
}

Routine CatchChildFailure(const Host& host) {
  try {
    co_await FailAfter(host, 0.0f);
  } catch (const std::runtime_error& error) {
    Note(host, std::string("caught ") + error.what());
  }
  // Stands after the handler because C++ does not allow co_await inside a catch block.
  co_await NextFrame();
  Note(host, "went on");
}

Routine LetChildFailureThrough(const Host& host) {
  // The child's exception comes out of this co_await and, with no handler here, ends this routine
  // as well.
  co_await FailAfter(host, 0.0f);
  Note(host, "never here");
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedWithItsOwnerAndEndsAlone) {
  host_.StartRoutine(FailAfter(host_, 0.1f));
  // The routine throws while it is being started, and the caller must not see the exception.
  EXPECT_NO_THROW(host_.StartRoutine(FailAtOnce()));
  host_.StartRoutine(LetChildFailureThrough(host_));
  host_.StartRoutine(NoteEachFrame(host_, "still ticking", 7));
  EXPECT_NO_THROW(Frames(7));

  EXPECT_TRUE(log_.Captured("routine of Host on 'Sniper' failed: scope jammed"));
  EXPECT_TRUE(log_.Captured("routine of Host on 'Sniper' failed: no ammunition"));
  const Entries journal = TakeJournal();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "about to fail@1"), 1);   // the child's
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "about to fail@6"), 1);   // the 0.1 s wait's
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "never here@1"), 0);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "still ticking@7"), 1);
  // One line for each failed chain: the 0.1 s wait, the immediate failure and the uncaught child.
  // A child and the routine awaiting it do not log the same failure twice.
  EXPECT_EQ(log_.CapturedLines().size(), 3u);
  EXPECT_EQ(world_.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AnAwaitingRoutineCanCatchItsChildsFailure) {
  host_.StartRoutine(CatchChildFailure(host_));
  Frames(2);
  EXPECT_EQ(TakeJournal(), (Entries{"about to fail@1", "caught scope jammed@1", "went on@2"}));
  EXPECT_TRUE(log_.CapturedLines().empty());
}

// ---------------------------------------------------------------------------
// Delayed calls by name

TEST_F(RoutineTest, InvokeCallsAnOperationByNameAfterGameTime) {
  world_.GetTime().SetTimeScale(0.5f);
  // Arguments after the delay go to the operation, here as the number of rounds. At half speed a
  // frame brings 1/120 s of game time, so 0.5 s takes 60 frames.
  host_.Invoke("Fire", 0.5f, 3);
  host_.Invoke("Reload", 0.0f);
  Frames(70);
  // Half a second of game time at half speed is one second of real time.
  EXPECT_EQ(TakeJournal(), (Entries{"Reload@1", "Fire 3@60"}));
}

TEST_F(RoutineTest, PendingCallsEndWithDeactivationAndCanBeCancelled) {
  host_.Invoke("Reload", 0.1f);
  host_.GetGameObject().SetActive(false);
  // The object is active again well before the call is due at 0.1 s, so only the deactivation
  // itself can have dropped it.
  host_.GetGameObject().SetActive(true);
  Frames(20);
  EXPECT_EQ(TakeJournal(), Entries{});

  host_.Invoke("Reload", 0.1f);
  host_.Invoke("Fire", 0.1f, 1);
  host_.CancelInvokes();
  Frames(20);
  EXPECT_EQ(TakeJournal(), Entries{});

  // Due in the same frame: the first call hides the second one's object.
  Host& spotter = world_.CreateObject("Spotter").AddComponent<Host>();
  // Asked for first, so it is called first when both fall due.
  host_.Invoke("Hide", 0.1f, std::string("Spotter"));
  spotter.Invoke("Reload", 0.1f);
  Frames(20);
  // Shows that Hide did run; an empty journal alone could also mean that neither call was made.
  EXPECT_FALSE(spotter.GetGameObject().ActiveSelf());
  EXPECT_EQ(TakeJournal(), Entries{});

  // Asked for while inactive: refused at once, and said so.
  spotter.Invoke("Reload", 0.1f);
  EXPECT_TRUE(log_.Captured("a delayed call of Reload cannot be made while the object is inactive"));
  Frames(20);
  EXPECT_EQ(TakeJournal(), Entries{});

  host_.Invoke("Reload", 0.1f);
  // Kept for last, because host_ no longer refers to a live component afterwards.
  world_.Destroy(host_);
  Frames(20);
  EXPECT_EQ(TakeJournal(), Entries{});
}

TEST_F(RoutineTest, ADelayedCallThatDoesNotFitIsLoggedWhenDue) {
  host_.Invoke("Sneeze", 0.0f);
  // The operation exists, but it is given a string where Fire takes an int.
  host_.Invoke("Fire", 0.0f, std::string("many"));
  Frames(1);
  EXPECT_TRUE(log_.Captured("'Sniper': Host has no operation 'Sneeze' (it has: Fire, Reload, Hide)"));
  EXPECT_TRUE(log_.Captured("'Sniper': Host.Fire takes an integer, not a string"));
  EXPECT_EQ(TakeJournal(), Entries{});
}

}  // namespace
}  // namespace platform
