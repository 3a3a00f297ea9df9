/*
 * Runs the start screen from its opening fade to the load of the player's level. Creation checks
 * the references and loads the balance, the first frame reads the stored level numbers, and a
 * press of start begins the routine that ends in LoadLevel.
 */
#include "flow/Level0.h"

#include <string>

#include "effects/CameraCircleFade.h"
#include "flow/ScenesManager.h"
#include "platform/core/World.h"
#include "platform/log/ModuleLog.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/StoreKeys.h"
#include "ui/MainMenu.h"

void Level0::OnCreated() {
  if (!coins || !fade || !cg || !fadeWhite) {
    platform::ModuleLog(GetWorld().GetLog(), "start screen")
        .Error("{}: Level0 needs \"coins\", \"fade\", \"cg\" and \"fadeWhite\" set; the start screen does not run",
               GetTransform().Path());
    // The other methods use the four references unchecked. Disabling also makes StartGame return
    // at once.
    SetEnabled(false);
    return;
  }
  fadeWhite->SetAlpha(1.0f);
  // The label below follows the balance in memory, which only a level or a
  // shop would load otherwise: the start screen is the first to show it.
  MainMenu::money = GetWorld().Store().GetInt(store_key::kMoney, 0);
}

void Level0::OnFirstFrame() {
  platform::TweenManager::Of(GetWorld()).Fade(*fadeWhite, 0.0f, 1.0f);
  const platform::KeyValueStore& store = GetWorld().Store();
  levelN = ScenesManager::StoredLevelNumber(store);
  levelNRand = ScenesManager::StoredRandomScene(store);
  coins->text = "$" + std::to_string(store.GetInt(store_key::kMoney, 0));
}

void Level0::OnFrame() { coins->text = "$ " + std::to_string(MainMenu::money); }

void Level0::StartGame() {
  if (!Enabled()) return;
  platform::TweenManager::Of(GetWorld()).Fade(*cg, 0.0f, 0.1f);
  fade->doFadeOut = true;
  StartRoutine(LoadAfterWipe());
}

platform::Routine Level0::LoadAfterWipe() {
  // The interface is gone after 0.1 s; the scene change waits out the rest of the second.
  co_await platform::Wait(1.0f);
  LoadLevel();
}

// With levelsCount at 30, level 30 loads scene 30, while level 31 loads the scene in levelNRand.
void Level0::LoadLevel() { ScenesManager::LoadSceneFixed(levelN <= ScenesManager::levelsCount ? levelN : levelNRand); }
