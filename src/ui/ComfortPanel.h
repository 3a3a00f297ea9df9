#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class GameObject;
}

// The start screen's panel of comfort switches: its button opens it over the
// start screen, whose presses it keeps while open, and its close button
// shuts it.
class ComfortPanel final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> panel;

  void Open();
  void Close();

  static void Describe(platform::TypeBuilder<ComfortPanel>& type) {
    type.Name("ComfortPanel")
        .Field("panel", &ComfortPanel::panel)
        .Operation("Open", &ComfortPanel::Open)
        .Operation("Close", &ComfortPanel::Close);
  }
};
