#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

// What every renderer has: it is drawn while it is enabled on an object active
// in hierarchy, so showing and hiding are its enabled flag.
class Renderer : public Component {
 public:
  [[nodiscard]] bool IsVisible() const noexcept { return IsActiveAndEnabled(); }
  void Show() { SetEnabled(true); }
  void Hide() { SetEnabled(false); }

 protected:
  // The operations every renderer type offers by name.
  template <class T>
  static void DescribeRenderer(TypeBuilder<T>& type) {
    type.Operation("Show", &Renderer::Show).Operation("Hide", &Renderer::Hide);
  }
};

}  // namespace platform
