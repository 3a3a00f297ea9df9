#pragma once

#include <string>
#include <vector>

namespace platform {

class GameObject;

// A loaded scene's root objects, in order. Besides the scenes loaded by name,
// a world keeps one scene for objects that survive scene loads and one that
// stores prefab templates, which never run.
class Scene {
 public:
  enum class Kind { Loaded, Persistent, Templates };

  Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  [[nodiscard]] const std::string& Name() const noexcept { return name_; }
  [[nodiscard]] Kind GetKind() const noexcept { return kind_; }
  [[nodiscard]] bool IsTemplateStore() const noexcept { return kind_ == Kind::Templates; }
  [[nodiscard]] const std::vector<GameObject*>& Roots() const noexcept { return roots_; }

 private:
  friend class World;
  friend class Transform;  // roots are siblings too
  std::string name_;
  Kind kind_;
  std::vector<GameObject*> roots_;
};

}  // namespace platform
