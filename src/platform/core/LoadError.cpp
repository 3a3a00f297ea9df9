/*
 * Builds the one-line message of a load failure and keeps its three parts for separate reading.
 */
#include "platform/core/LoadError.h"

namespace platform {
namespace {

std::string Compose(const std::string& file, const std::string& pointer, const std::string& problem) {
  std::string text = file;
  // An empty pointer drops out with its colon: "a.json: expected a number".
  if (!pointer.empty()) text += ": " + pointer;
  return text + ": " + problem;
}

}  // namespace

// The base is built before the members, so Compose reads the strings before they are moved from.
LoadError::LoadError(std::string file, std::string pointer, std::string problem)
    : std::runtime_error(Compose(file, pointer, problem)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      problem_(std::move(problem)) {}

}  // namespace platform
