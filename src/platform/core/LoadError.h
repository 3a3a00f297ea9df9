#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// A file that could not be used: a scene, prefab, script, settings or asset
// file. The message names the file, the place in it (a JSON pointer such as
// "/objects/12/components/0/charToKill", empty for the whole file) and what was
// expected, so a person can go straight to the fault.
class LoadError : public std::runtime_error {
 public:
  LoadError(std::string file, std::string pointer, std::string problem);

  [[nodiscard]] const std::string& File() const noexcept { return file_; }
  [[nodiscard]] const std::string& Pointer() const noexcept { return pointer_; }
  [[nodiscard]] const std::string& Problem() const noexcept { return problem_; }

 private:
  std::string file_;
  std::string pointer_;
  std::string problem_;
};

}  // namespace platform
