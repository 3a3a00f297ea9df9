#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"

namespace platform {
class CanvasGroup;
class Text;
}  // namespace platform

// The "Level N" banner a level opens with: shown for 3 s, faded out over 1 s,
// and its parent removed a second later.
class LevelIDOnStart final : public platform::Component {
 public:
  static void Describe(platform::TypeBuilder<LevelIDOnStart>& type) { type.Name("LevelIDOnStart"); }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  platform::Routine ShowAndRemove();

  platform::Handle<platform::Text> levelIDText_;
  platform::Handle<platform::CanvasGroup> cg_;
};
