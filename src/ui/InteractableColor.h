#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

// Shows whether a button can be pressed: each frame its image takes one
// colour while the nearest button on this object or above it is
// interactable, another while it is not.
class InteractableColor final : public platform::Component {
 public:
  platform::Color interactColor;
  platform::Color nonInteractColor;
  // The image painted; often the button's own, or its icon.
  platform::Handle<platform::Image> image;

  static void Describe(platform::TypeBuilder<InteractableColor>& type) {
    type.Name("InteractableColor")
        .Field("interactColor", &InteractableColor::interactColor)
        .Field("nonInteractColor", &InteractableColor::nonInteractColor)
        .Field("image", &InteractableColor::image);
  }

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  platform::Handle<platform::Button> button;
};
