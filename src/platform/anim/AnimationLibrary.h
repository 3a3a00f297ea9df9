#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class AnimationClip;
class AnimationController;
class World;

// The clips and controllers of one world, each read from its file once and
// shared by every animated object that names it. Files come from the world's
// asset folders: clip "walk" is clips/walk.json, controller "character" is
// controllers/character.json. A file that fails is not kept, so every use of
// it reports the fault again.
class AnimationLibrary {
 public:
  explicit AnimationLibrary(World& world) noexcept : world_(world) {}

  // Throw LoadError naming the file, the JSON pointer and what was expected.
  [[nodiscard]] std::shared_ptr<const AnimationClip> Clip(std::string_view name);
  [[nodiscard]] std::shared_ptr<const AnimationController> Controller(std::string_view name);

 private:
  World& world_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimationController>, std::less<>> controllers_;
};

}  // namespace platform
