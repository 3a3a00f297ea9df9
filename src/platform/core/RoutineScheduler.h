#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace platform {

class Component;
class Log;
class Time;

// One started routine and everything it is awaiting: the chain runs as one, and
// resumes where its innermost routine is waiting.
struct RoutineChain {
  enum class Waiting { Running, ForTime, ForFrame };

  RoutineScheduler* scheduler = nullptr;
  RoutineId id;
  Handle<Component> owner;
  Routine top;
  std::coroutine_handle<> resumePoint;
  Waiting waiting = Waiting::Running;
  double resumeAt = 0.0;          // game time, for ForTime
  std::int64_t suspendedFrame = 0;
  bool running = false;
  bool finished = false;
  bool stopped = false;

  void SuspendFor(float seconds, std::coroutine_handle<> where) noexcept;
  void SuspendUntilNextFrame(std::coroutine_handle<> where) noexcept;
};

// Runs the world's routines: starts them, resumes the due ones once a frame
// (step 6), and ends them when stopped or when their owner goes.
class RoutineScheduler {
 public:
  RoutineScheduler(const Time& time, Log& log) noexcept : time_(time), log_(log) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId Start(Component& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component& owner);
  // Resumes every routine whose wait is over; routines started meanwhile wait
  // for the next frame's turn.
  void ResumeDue();

  [[nodiscard]] std::size_t RunningCount() const noexcept;
  [[nodiscard]] const Time& GetTime() const noexcept { return time_; }

 private:
  void Run(RoutineChain& chain);
  void Retire(RoutineChain& chain) noexcept;
  // Retires the chain now, or when it next suspends if it is running.
  void End(RoutineChain& chain) noexcept;
  void RemoveEnded();

  const Time& time_;
  Log& log_;
  std::vector<std::unique_ptr<RoutineChain>> chains_;
  std::uint64_t nextId_ = 1;
  int resumeDepth_ = 0;
};

}  // namespace platform
