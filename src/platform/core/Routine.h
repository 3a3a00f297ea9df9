#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

class RoutineScheduler;
struct RoutineChain;

// Identifies a running routine, for stopping it.
struct RoutineId {
  std::uint64_t value = 0;
  [[nodiscard]] bool operator==(const RoutineId&) const = default;
};

// A timed routine: a coroutine that a component starts and that the world
// resumes after each wait. Inside one:
//
//   co_await Wait(0.5f);        // half a second of game time
//   co_await NextFrame();       // the next frame
//   co_await OtherRoutine();    // run another routine to its end, then go on
//
// A Routine does nothing until it is started (Component::StartRoutine) or
// awaited by a running routine. Each started routine is the top of a chain of
// awaited routines that runs as one; the chain's waits are kept in its
// RoutineChain, which the scheduler owns.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    // The end of a routine: back to the routine awaiting it, if any.
    struct Finish {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };

    RoutineChain* chain = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr failure;

    Routine get_return_object() noexcept {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    Finish final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() noexcept = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine from another routine: it joins the awaiting chain, runs
  // at once, and the awaiter goes on when it returns (or rethrows its failure).
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> awaiter) noexcept;
  void await_resume() const;

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) noexcept : handle_(handle) {}
  Handle handle_;
};

// Suspends the routine for some seconds of game time (scaled by the time scale).
// A wait of 0 or less resumes on the next frame.
struct Wait {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const noexcept;
  void await_resume() const noexcept {}
};

// Suspends the routine until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const noexcept;
  void await_resume() const noexcept {}
};

}  // namespace platform
