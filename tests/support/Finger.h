#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSource.h"

namespace testsupport {

// The pointer moves a test asks for, reported at the next frame's input step.
class Finger : public platform::InputSource {
 public:
  void Poll(platform::Input& input, double) override {
    for (auto& move : std::exchange(next_, {})) move(input);
  }
  void Then(std::function<void(platform::Input&)> move) { next_.push_back(std::move(move)); }

 private:
  std::vector<std::function<void(platform::Input&)>> next_;
};

}  // namespace testsupport
