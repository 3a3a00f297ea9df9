#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace testsupport {

// A program run beside the test, its standard output read through a pipe as
// it is written and its standard error sent to a file, so that the test can
// stop it at any moment and still see every line it had written by then.
// A program still running when this goes is killed.
class ChildProcess {
 public:
  // `arguments` starts with the program. Throws std::runtime_error when it cannot be started.
  ChildProcess(const std::vector<std::string>& arguments, const std::filesystem::path& errorFile) {
    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const int failure = posix_spawn(&pid_, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    output_ = pipeEnds[0];
    if (failure != 0) {
      close(output_);
      throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(failure));
    }
  }
  ~ChildProcess() {
    if (status_ < 0) Kill();
    close(output_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Reads what the program writes for `seconds`, or until it closes its output.
  void ReadFor(double seconds) { ReadUntil({}, seconds); }

  // Reads what the program writes until its output holds `text` (an empty
  // text is never found), for `seconds` at most. True when the text was found.
  bool ReadUntil(std::string_view text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!closed_ && (text.empty() || text_.find(text) == std::string::npos)) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left.count())) > 0) ReadSome();
    }
    return !text.empty() && text_.find(text) != std::string::npos;
  }

  // Kills the program with SIGKILL, if it still runs, and keeps what it had
  // written before it died. Returns its wait status.
  int Kill() {
    if (status_ < 0) kill(pid_, SIGKILL);
    return Wait();
  }

  // Waits for the program to end, reading the rest of its output. Returns its wait status.
  int Wait() {
    while (!closed_) ReadSome();
    if (status_ < 0) {
      int status = 0;
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
      status_ = status;
    }
    return status_;
  }

  // Everything read from its standard output so far.
  [[nodiscard]] const std::string& Output() const noexcept { return text_; }

 private:
  void ReadSome() {
    std::array<char, 4096> buffer{};
    const ssize_t count = read(output_, buffer.data(), buffer.size());
    if (count > 0) {
      text_.append(buffer.data(), static_cast<std::size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      closed_ = true;
    }
  }

  pid_t pid_ = -1;
  int output_ = -1;
  bool closed_ = false;
  int status_ = -1;
  std::string text_;
};

}  // namespace testsupport
