#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

// Marks the level canvas's button group; it does nothing itself.
class LevelCanvasButtons final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<LevelCanvasButtons>& type) { type.Name("LevelCanvasButtons"); }
};
