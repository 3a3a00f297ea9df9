/*
 * Fills in the banner's level number on creation, then times its removal from the first frame. The
 * text and the canvas group are both optional.
 */
#include "flow/LevelIDOnStart.h"

#include <string>

#include "flow/ScenesManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

void LevelIDOnStart::OnCreated() {
  cg_ = GetComponent<platform::CanvasGroup>();
  levelIDText_ = GetComponent<platform::Text>();
  if (levelIDText_) levelIDText_->text = "Level " + std::to_string(ScenesManager::StoredLevelNumber(GetWorld().Store()));
}

void LevelIDOnStart::OnFirstFrame() { StartRoutine(ShowAndRemove()); }

platform::Routine LevelIDOnStart::ShowAndRemove() {
  co_await platform::Wait(3.0f);
  if (cg_) platform::TweenManager::Of(GetWorld()).Fade(*cg_, 0.0f, 1.0f);
  // Matches the fade's length, so the parent goes as the fade ends, 4 s after the routine starts.
  co_await platform::Wait(1.0f);
  if (platform::Transform* parent = GetTransform().GetParent()) GetWorld().Destroy(parent->GetGameObject());
}
