#pragma once

// Whole runs of the game from its command line, headless, and what they leave behind.

#include <fstream>
#include <sstream>
#include <string>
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

// A headless run of `arguments` (after the program's name) in `folder`, with
// its log there; the --dump-tree listing at its end, and the log.
struct FinishedRun {
  std::string tree;
  std::string log;
};

inline FinishedRun RunSniper(const testsupport::TemporaryDirectory& folder, std::vector<std::string> arguments) {
  const std::string log = (folder.Path() / "run.log").string();
  arguments.insert(arguments.begin(), {"sniper", "--headless", "--seed", "5", "--data-dir",
                                       (folder.Path() / "data").string(), "--log", log, "--dump-tree"});
  std::vector<const char*> argv;
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(app::CommandLine::Main(static_cast<int>(argv.size()), argv.data(), out, err), 0) << err.str();
  std::stringstream logged;
  logged << std::ifstream(log).rdbuf();
  return {out.str(), logged.str()};
}

}  // namespace testsupport
