#pragma once

// Whole runs of the game from its command line, headless, and what they leave behind.

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "support/TemporaryDirectory.h"

namespace testsupport {

// The line of `component` under the object at `path` in a --dump-tree listing; empty if there is none.
inline std::string ComponentLine(const std::string& tree, const std::string& path, const std::string& component) {
  std::istringstream lines(tree);
  bool inObject = false;
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(" ")) {
      inObject = line.starts_with(path + "  ");
    } else if (inObject && line.starts_with("    " + component + " ")) {
      return line;
    }
  }
  return "";
}

inline std::string ColourOf(const std::string& tree, const std::string& path) {
  const std::string image = ComponentLine(tree, path, "Image");
  const std::size_t colour = image.find(" color=");
  return colour == std::string::npos ? "" : image.substr(colour, image.find(' ', colour + 1) - colour);
}

// A headless run of `arguments` (after the program's name) in `folder`, from
// its own data folder, with its log there: how it ended, what it printed, and the log.
struct EndedRun {
  int status = 0;
  std::string out;
  std::string err;
  std::string log;
};

// `sniper` with exactly these arguments (after the program's name): how it
// ended and what it printed; no log file of its own.
inline EndedRun RunSniperCommand(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "sniper");
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const int status = app::CommandLine::Main(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str(), ""};
}

inline EndedRun RunSniperToEnd(const testsupport::TemporaryDirectory& folder, std::vector<std::string> arguments) {
  const std::string log = (folder.Path() / "run.log").string();
  arguments.insert(arguments.begin(),
                   {"--headless", "--seed", "5", "--data-dir", (folder.Path() / "data").string(), "--log", log});
  EndedRun run = RunSniperCommand(std::move(arguments));
  std::stringstream logged;
  logged << std::ifstream(log).rdbuf();
  run.log = logged.str();
  return run;
}

// The program itself run in a process of its own with exactly `arguments`, in
// `folder`, for faults that would take the test down with them (an abort, a
// stack overflow): how it ended (its exit status, or 128 plus the signal that
// ended it) and what it printed. `log` is left empty.
inline EndedRun RunSniperProcess(const testsupport::TemporaryDirectory& folder,
                                 const std::vector<std::string>& arguments) {
  const auto quoted = [](const std::string& word) {
    std::string text = "'";
    for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
  };
  const std::filesystem::path out = folder.Path() / "process-out.txt";
  const std::filesystem::path err = folder.Path() / "process-err.txt";
  // A run that hangs fails its test with status 124 rather than holding the suite.
  std::string command = "timeout --kill-after=5 120 " + quoted(SNIPER_BINARY);
  for (const std::string& argument : arguments) command += " " + quoted(argument);
  command += " </dev/null >" + quoted(out.string()) + " 2>" + quoted(err.string());
  const int status = std::system(command.c_str());
  const auto read = [](const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
  };
  const int ended = WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  return {ended, read(out), read(err), ""};
}

// Such a run that must end well, with the --dump-tree listing at its end, and the log.
struct FinishedRun {
  std::string tree;
  std::string log;
};

inline FinishedRun RunSniper(const testsupport::TemporaryDirectory& folder, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "--dump-tree");
  const EndedRun run = RunSniperToEnd(folder, std::move(arguments));
  EXPECT_EQ(run.status, 0) << run.err;
  return {run.out, run.log};
}

}  // namespace testsupport
