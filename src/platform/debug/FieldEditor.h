#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class Component;
class FieldInfo;
class World;

// One described field of one component as the inspector offers it: what it
// holds now, in the form a scene file writes it, and which control can change
// it. A change goes back through the field's own description, as a scene
// load would set it, so the inspector can never put in a value that a file
// could not (a range, a kind, an asset file that is not there).
//
// The control follows the value's written form: a flag, a whole number, a
// number, a text (names, enum values, asset files), a short list of numbers
// (positions, angles) or a colour. References to other objects and longer
// lists are shown and not edited: a reference typed by hand is a path that
// is easy to get wrong and hard to see wrong.
class FieldEditor {
 public:
  enum class Kind { Flag, Whole, Number, Text, Numbers, Colour, Shown };

  FieldEditor(const Component& component, const FieldInfo& field);

  [[nodiscard]] Kind GetKind() const noexcept { return kind_; }
  [[nodiscard]] const nlohmann::json& Value() const noexcept { return value_; }
  // How many numbers a Numbers or Colour field holds (2 to 4); 1 for the rest.
  [[nodiscard]] std::size_t Count() const noexcept { return count_; }
  // The value as one line for a field that is only shown: a reference as the
  // path it names, with the component's type in brackets, "prefab NAME" for
  // a prefab's template, "none" for an empty one; anything else as JSON.
  [[nodiscard]] std::string ShownText() const;

  // Sets the field to `value` (its written form) through its description.
  // Empty when it took; otherwise what went wrong, naming the object, the
  // component and the field and saying what the field expects, with the
  // field left as it was.
  static std::string Write(World& world, Component& component, const FieldInfo& field, const nlohmann::json& value);

 private:
  nlohmann::json value_;
  Kind kind_ = Kind::Shown;
  std::size_t count_ = 1;
};

}  // namespace platform
