/*
 * Keeps an object's place in the tree and converts between local and world placement. Only local
 * values are stored: world getters work up through the parents, and world setters turn their
 * argument into the parent's space before storing it. Changes of placement or parent go through
 * Changed, which feeds the counters; reordering siblings does not. A root has no parent, so its
 * sibling order lives in the scene's root list instead of a children list.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

void Transform::SetParent(Transform* parent, bool keepWorld) {
  owner_.GetWorld().SetParent(*this, parent, keepWorld);
}

Transform& Transform::GetChild(int index) const {
  assert(index >= 0 && index < ChildCount() && "Transform::GetChild: no child at that index");
  return *children_[static_cast<std::size_t>(index)];
}

// Takes one name per pass: "Body/Head" looks for "Body" among the children, then for "Head" among
// that child's. An empty path returns this transform. Where siblings share a name the first one is
// taken, with no second try if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at != nullptr) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const auto child = std::find_if(at->children_.begin(), at->children_.end(),
                                    [name](const Transform* c) { return c->owner_.Name() == name; });
    at = child == at->children_.end() ? nullptr : *child;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

int Transform::SiblingIndex() const noexcept {
  const std::vector<GameObject*>* roots = parent_ == nullptr ? &owner_.GetScene().Roots() : nullptr;
  if (roots != nullptr) {
    const auto found = std::find(roots->begin(), roots->end(), &owner_);
    return static_cast<int>(found - roots->begin());
  }
  const auto found = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(found - parent_->children_.begin());
}

// The index counts places after the object has been taken out. In A, B, C, moving A to 2 leaves B,
// C and then gives B, C, A; an index of 9 is cut to 2 and a negative one to 0. The object must
// already be in the list, since erasing at the end iterator is undefined.
void Transform::SetSiblingIndex(int index) {
  auto place = [index](auto& siblings, auto* self) {
    siblings.erase(std::find(siblings.begin(), siblings.end(), self));
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), self);
  };
  if (parent_ != nullptr) {
    place(parent_->children_, this);
  } else {
    place(owner_.GetScene().roots_, &owner_);
  }
}

void Transform::SetAsLastSibling() {
  // The count is one past the last place once this object is taken out or exactly that place, and
  // the clamp in SetSiblingIndex settles it.
  SetSiblingIndex(parent_ != nullptr ? parent_->ChildCount() : static_cast<int>(owner_.GetScene().Roots().size()));
}

Transform& Transform::Root() noexcept {
  Transform* at = this;
  while (at->parent_ != nullptr) at = at->parent_;
  return *at;
}

const Transform& Transform::Root() const noexcept { return const_cast<Transform*>(this)->Root(); }

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
  for (const Transform* at = this; at != nullptr; at = at->parent_) {
    if (at == &ancestor) return true;
  }
  return false;
}

// Grows from the leaf upwards: "Head", then "Body/Head", then "Robot/Body/Head". Siblings may
// share a name, so a path need not be unique.
std::string Transform::Path() const {
  std::string path = owner_.Name();
  for (const Transform* at = parent_; at != nullptr; at = at->parent_) path = at->owner_.Name() + "/" + path;
  return path;
}

void Transform::SetLocalPosition(glm::vec3 position) noexcept {
  localPosition_ = position;
  Changed();
}

void Transform::SetLocalScale(glm::vec3 scale) noexcept {
  localScale_ = scale;
  Changed();
}

void Transform::SetLocalRotation(glm::quat rotation) noexcept {
  // Kept at unit length, because repeated products such as those in Rotate would otherwise drift
  // and begin to scale what they turn.
  localRotation_ = glm::normalize(rotation);
  Changed();
}

glm::vec3 Transform::LocalEulerAngles() const noexcept { return EulerFromQuat(localRotation_); }

void Transform::SetLocalEulerAngles(glm::vec3 degrees) noexcept {
  localRotation_ = QuatFromEuler(degrees);
  Changed();
}

glm::vec3 Transform::Position() const noexcept {
  // The local position is a point in the parent's space, so the parent's matrix applies and not
  // this transform's own.
  return parent_ == nullptr ? localPosition_ : parent_->TransformPoint(localPosition_);
}

void Transform::SetPosition(glm::vec3 position) noexcept {
  localPosition_ = parent_ == nullptr ? position : parent_->InverseTransformPoint(position);
  Changed();
}

glm::quat Transform::Rotation() const noexcept {
  return parent_ == nullptr ? localRotation_ : glm::normalize(parent_->Rotation() * localRotation_);
}

// Solves parent * local = world for the local part. Under a parent turned 90 degrees, a world turn
// of 120 about the same axis is stored as 30.
void Transform::SetRotation(glm::quat rotation) noexcept {
  localRotation_ =
      glm::normalize(parent_ == nullptr ? rotation : glm::inverse(parent_->Rotation()) * glm::normalize(rotation));
  Changed();
}

glm::vec3 Transform::EulerAngles() const noexcept { return EulerFromQuat(Rotation()); }

void Transform::SetEulerAngles(glm::vec3 degrees) noexcept { SetRotation(QuatFromEuler(degrees)); }

// Multiplies axis by axis and leaves rotations out: (2, 1, 1) over (1, 3, 1) gives (2, 3, 1).
glm::vec3 Transform::LossyScale() const noexcept {
  return parent_ == nullptr ? localScale_ : parent_->LossyScale() * localScale_;
}

glm::vec3 Transform::Forward() const noexcept { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::Right() const noexcept { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::Up() const noexcept { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

glm::mat4 Transform::LocalMatrix() const noexcept {
  // Applies scale first, then rotation, then translation. With scale 2, a quarter turn about z and
  // position (5, 0, 0), the point (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
  return glm::scale(glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_), localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const noexcept {
  return parent_ == nullptr ? LocalMatrix() : parent_->LocalToWorldMatrix() * LocalMatrix();
}

// An inverse exists only while no scale along the chain has a zero component. SetPosition depends
// on this for the parent's chain.
glm::mat4 Transform::WorldToLocalMatrix() const noexcept { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const noexcept {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const noexcept {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

// Uses rotation alone, so position and scale have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const noexcept {
  return Rotation() * localDirection;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const noexcept {
  return glm::inverse(Rotation()) * worldDirection;
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) noexcept {
  const glm::vec3 forward = target - Position();
  // This is a squared length, so the limit is a distance of a millionth of a unit.
  if (glm::dot(forward, forward) < 1e-12f) return;  // already there: no direction to face
  SetRotation(LookRotation(forward, worldUp));
}

void Transform::LookAt(const Transform& target, glm::vec3 worldUp) noexcept { LookAt(target.Position(), worldUp); }

void Transform::Rotate(glm::vec3 degrees, Space space) noexcept {
  const glm::quat turn = QuatFromEuler(degrees);
  // The side of the product picks the axes: a turn on the right acts about the object's own, a
  // turn on the left about the world's.
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) noexcept {
  // An axis of almost no length cannot be normalised, so the call does nothing.
  if (glm::dot(axis, axis) < 1e-12f) return;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) {
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * Rotation());
  }
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) noexcept {
  if (glm::dot(axis, axis) < 1e-12f) return;
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Turns the offset from the point, then adds the point back. About (1, 0, 0), a quarter turn on
  // z takes (2, 0, 0) to (1, 1, 0).
  SetPosition(point + turn * (Position() - point));
  SetRotation(turn * Rotation());
}

void Transform::Translate(glm::vec3 distance, Space space) noexcept {
  if (space == Space::Self) {
    // Scale is left out, so a distance of 1 is one world unit at any size.
    SetPosition(Position() + Rotation() * distance);
  } else {
    SetPosition(Position() + distance);
  }
}

// Needs a parent, and a transform that is in no children list yet, or it would be listed twice.
// Local values stay as they are.
void Transform::Attach(Transform* parent, int index) {
  parent_ = parent;
  Changed();
  auto& siblings = parent->children_;
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

// Does not enter the object in the scene's root list; the caller has to keep that in step.
void Transform::Detach() noexcept {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
  Changed();
}

// Children's own counts stay put although their world placement moves too.
void Transform::Changed() noexcept {
  ++changes_;
  ++owner_.GetWorld().placementChanges_;
}

}  // namespace platform
