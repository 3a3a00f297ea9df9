#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Button;
class RectTransform;
class World;
}  // namespace platform

namespace app {

// The buttons a finger could press at one moment: active, clickable buttons
// on interface elements, in tree order. Taken once, it answers any number of
// questions about what the screen offers without looking over the scenes again;
// it is only good until game code next runs.
class ClickableButtons {
 public:
  explicit ClickableButtons(const platform::World& world);

  // The element of the first button whose click leads to the operation
  // (Button::ClickLeadsTo); null when there is none.
  [[nodiscard]] const platform::RectTransform* LeadingTo(std::string_view componentType,
                                                         std::string_view operation) const;

 private:
  std::vector<std::pair<const platform::Button*, const platform::RectTransform*>> buttons_;
};

}  // namespace app
