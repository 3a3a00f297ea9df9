/*
 * Drives coroutines as chains. Start runs a new routine at once up to its first suspension, and
 * ResumeDue continues the chains whose wait has ended. A suspending routine leaves its resume
 * point and wait on the chain through SuspendFor or SuspendUntilNextFrame, and Run resumes from
 * there. Ended chains stay in the list, flagged as stopped, until the outermost ResumeDue removes
 * them, so a routine may start or stop others while the list is being walked.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Game time is a sum of many frame steps, so a wait of exactly n frames' worth
// of time would otherwise end a frame late now and then.
constexpr double kWaitTolerance = 1e-6;

// Needs a non-null pointer, which Run checks first. Rethrowing gives the stored exception back a
// type that catch can match.
std::string DescribeFailure(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace

void RoutineChain::SuspendFor(float seconds, std::coroutine_handle<> where) noexcept {
  // A wait of zero or less still gives up the rest of this frame.
  if (seconds <= 0.0f) {
    SuspendUntilNextFrame(where);
    return;
  }
  const Time& time = scheduler->GetTime();
  resumePoint = where;
  waiting = Waiting::ForTime;
  resumeAt = time.GameTime() + seconds;
  suspendedFrame = time.FrameCount();
}

void RoutineChain::SuspendUntilNextFrame(std::coroutine_handle<> where) noexcept {
  resumePoint = where;
  waiting = Waiting::ForFrame;
  suspendedFrame = scheduler->GetTime().FrameCount();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& chain : chains_) chain->top = Routine{};
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
  // An empty routine uses up no id and adds no chain.
  if (!routine.handle_) return {};
  auto chain = std::make_unique<RoutineChain>();
  chain->scheduler = this;
  chain->id = RoutineId{nextId_++};
  chain->owner = &owner;
  chain->top = std::move(routine);
  chain->top.handle_.promise().chain = chain.get();
  chain->resumePoint = chain->top.handle_;
  // The chain lives on the heap, so this reference holds even if the routine starts others and the
  // vector grows.
  RoutineChain& started = *chain;
  chains_.push_back(std::move(chain));
  const RoutineId id = started.id;
  Run(started);
  return id;
}

void RoutineScheduler::Run(RoutineChain& chain) {
  chain.running = true;
  chain.waiting = RoutineChain::Waiting::Running;
  chain.resumePoint.resume();
  chain.running = false;
  if (chain.finished) {
    // Read before Retire, which destroys the frame holding the promise and its failure.
    const auto& failure = chain.top.handle_.promise().failure;
    if (failure) {
      if (Component* owner = chain.owner.Get()) {
        log_.Error("routine of {} on '{}' failed: {}", owner->Type().Name(),
                   owner->GetGameObject().GetTransform().Path(), DescribeFailure(failure));
      } else {
        log_.Error("routine failed: {}", DescribeFailure(failure));
      }
    }
    Retire(chain);
  } else if (chain.stopped) {
    Retire(chain);
  }
}

void RoutineScheduler::Retire(RoutineChain& chain) noexcept {
  chain.stopped = true;
  // Destroying the top frame destroys every routine it was awaiting with it.
  chain.top = Routine{};
}

// A routine can stop itself while it executes, and destroying a coroutine frame that is not
// suspended is undefined, so a running chain is only flagged here.
void RoutineScheduler::End(RoutineChain& chain) noexcept {
  if (chain.running) {
    chain.stopped = true;  // retired as soon as it next suspends
  } else {
    Retire(chain);
  }
}

void RoutineScheduler::Stop(RoutineId id) {
  for (auto& chain : chains_) {
    if (chain->id != id || chain->stopped) continue;
    End(*chain);
    return;
  }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (auto& chain : chains_) {
    if (!chain->stopped && chain->owner.Id() == owner.Id()) End(*chain);
  }
}

void RoutineScheduler::ResumeDue() {
  ++resumeDepth_;
  // Chains started during the loop land beyond this count. Nothing is erased before the depth is
  // back to 0, so the indexes stay valid.
  const std::size_t count = chains_.size();
  const double now = time_.GameTime();
  const std::int64_t frame = time_.FrameCount();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineChain& chain = *chains_[i];
    if (chain.stopped || chain.finished || chain.running || chain.suspendedFrame >= frame) continue;
    // With resumeAt 2.5, a clock at 2.4999995 is already due, as the tolerance lifts it to
    // 2.5000005.
    if (chain.waiting == RoutineChain::Waiting::ForTime && now + kWaitTolerance < chain.resumeAt) continue;
    if (!chain.owner) {
      Retire(chain);
      continue;
    }
    Run(chain);
  }
  --resumeDepth_;
  if (resumeDepth_ == 0) RemoveEnded();
}

void RoutineScheduler::RemoveEnded() {
  std::erase_if(chains_, [](const std::unique_ptr<RoutineChain>& chain) { return chain->stopped || chain->finished; });
}

std::size_t RoutineScheduler::RunningCount() const noexcept {
  return static_cast<std::size_t>(std::count_if(chains_.begin(), chains_.end(), [](const auto& chain) {
    return !chain->stopped && !chain->finished;
  }));
}

}  // namespace platform
