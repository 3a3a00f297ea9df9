/*
 * Moves control between nested routines and hands their waits to the chain they share. Awaiting a
 * routine switches straight into it, and its end switches straight back to the awaiter.
 */
#include "platform/core/Routine.h"

#include <cassert>

#include "platform/core/RoutineScheduler.h"

namespace platform {

std::coroutine_handle<> Routine::promise_type::Finish::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  promise_type& promise = self.promise();
  if (promise.continuation) return promise.continuation;
  // Without a continuation this is the top routine, so its end is the end of the whole chain.
  if (promise.chain != nullptr) promise.chain->finished = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> awaiter) noexcept {
  promise_type& child = handle_.promise();
  // Set before the child runs, since its own waits look up the chain through its promise.
  child.chain = awaiter.promise().chain;
  child.continuation = awaiter;
  return handle_;
}

void Routine::await_resume() const {
  // An empty routine counts as ready and comes here without a handle.
  if (handle_ && handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

void Wait::await_suspend(std::coroutine_handle<Routine::promise_type> routine) const noexcept {
  RoutineChain* chain = routine.promise().chain;
  assert(chain != nullptr && "Wait: only a started routine can wait");
  chain->SuspendFor(seconds, routine);
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> routine) const noexcept {
  RoutineChain* chain = routine.promise().chain;
  assert(chain != nullptr && "NextFrame: only a started routine can wait");
  chain->SuspendUntilNextFrame(routine);
}

}  // namespace platform
