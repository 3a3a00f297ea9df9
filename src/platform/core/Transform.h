#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace platform {

class GameObject;

enum class Space { Self, World };

// Where a scene object is: its place in the hierarchy (parent and ordered
// children) and its local position, rotation and scale relative to the parent.
// World values are derived from the chain of parents each time they are asked
// for; hierarchies are shallow, so nothing is cached and nothing goes stale.
// Every transform belongs to exactly one scene object and lives as long as it.
class Transform {
 public:
  explicit Transform(GameObject& owner) noexcept : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& GetGameObject() const noexcept { return owner_; }

  // Hierarchy. A null parent makes the object a root of its scene. With
  // keepWorld the object stays where it is in the world; without it, its local
  // values are kept and it moves with its new parent.
  [[nodiscard]] Transform* GetParent() const noexcept { return parent_; }
  void SetParent(Transform* parent, bool keepWorld = true);
  [[nodiscard]] int ChildCount() const noexcept { return static_cast<int>(children_.size()); }
  // Child by position among its siblings; asserts that the index is in range.
  [[nodiscard]] Transform& GetChild(int index) const;
  [[nodiscard]] const std::vector<Transform*>& Children() const noexcept { return children_; }
  // A descendant by a path of child names relative to this one ("Body/Head"),
  // inactive ones included; null when there is none.
  [[nodiscard]] Transform* Find(std::string_view path) const;
  [[nodiscard]] int SiblingIndex() const noexcept;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  [[nodiscard]] Transform& Root() noexcept;
  [[nodiscard]] const Transform& Root() const noexcept;
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept;
  // The names from the root down to this object, joined by "/".
  [[nodiscard]] std::string Path() const;

  // Local values, relative to the parent.
  [[nodiscard]] glm::vec3 LocalPosition() const noexcept { return localPosition_; }
  void SetLocalPosition(glm::vec3 position) noexcept;
  [[nodiscard]] glm::quat LocalRotation() const noexcept { return localRotation_; }
  void SetLocalRotation(glm::quat rotation) noexcept;
  [[nodiscard]] glm::vec3 LocalScale() const noexcept { return localScale_; }
  void SetLocalScale(glm::vec3 scale) noexcept;
  [[nodiscard]] glm::vec3 LocalEulerAngles() const noexcept;
  void SetLocalEulerAngles(glm::vec3 degrees) noexcept;

  // World values.
  [[nodiscard]] glm::vec3 Position() const noexcept;
  void SetPosition(glm::vec3 position) noexcept;
  [[nodiscard]] glm::quat Rotation() const noexcept;
  void SetRotation(glm::quat rotation) noexcept;
  [[nodiscard]] glm::vec3 EulerAngles() const noexcept;
  void SetEulerAngles(glm::vec3 degrees) noexcept;
  // The world scale as far as a scale can express it (exact without skew).
  [[nodiscard]] glm::vec3 LossyScale() const noexcept;
  [[nodiscard]] glm::vec3 Forward() const noexcept;
  [[nodiscard]] glm::vec3 Right() const noexcept;
  [[nodiscard]] glm::vec3 Up() const noexcept;

  // Grows with every change of the local position, rotation or scale and of
  // the parent: a world placement is unchanged while this count stays the same
  // for the transform and each ancestor (a copy starts again from 0).
  [[nodiscard]] std::uint32_t ChangeCount() const noexcept { return changes_; }

  [[nodiscard]] glm::mat4 LocalMatrix() const noexcept;
  [[nodiscard]] glm::mat4 LocalToWorldMatrix() const noexcept;
  [[nodiscard]] glm::mat4 WorldToLocalMatrix() const noexcept;
  [[nodiscard]] glm::vec3 TransformPoint(glm::vec3 localPoint) const noexcept;
  [[nodiscard]] glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const noexcept;
  [[nodiscard]] glm::vec3 TransformDirection(glm::vec3 localDirection) const noexcept;
  [[nodiscard]] glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const noexcept;

  // Turns the object so that its forward axis points at the target, its up axis
  // leaning towards worldUp.
  void LookAt(glm::vec3 target, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f}) noexcept;
  void LookAt(const Transform& target, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f}) noexcept;
  // Turns by Euler angles in degrees, about the object's own axes or the world's.
  void Rotate(glm::vec3 degrees, Space space = Space::Self) noexcept;
  void Rotate(glm::vec3 axis, float degrees, Space space = Space::Self) noexcept;
  void RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) noexcept;
  // Moves by a distance along the object's own axes or the world's.
  void Translate(glm::vec3 distance, Space space = Space::Self) noexcept;

 private:
  friend class World;
  void Attach(Transform* parent, int index);
  void Detach() noexcept;
  // Counts a change of the local values or the parent, here and in the world.
  void Changed() noexcept;

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  std::uint32_t changes_ = 0;
};

}  // namespace platform
