#pragma once

#include "effects/CameraCircleFade.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// The start screen: the coin total and the start button, which closes the
// view and loads the player's current level through the scene manager.
class Level0 final : public platform::Component {
 public:
  platform::Handle<platform::Text> coins;
  // The start camera's circle wipe, closed by the start button.
  platform::Handle<CameraCircleFade> fade;
  // The start screen's interface, faded out by the start button.
  platform::Handle<platform::CanvasGroup> cg;
  // The full-screen white cover that fades away as the screen opens.
  platform::Handle<platform::Image> fadeWhite;
  // The stored level number and random scene, read before the first frame.
  int levelN = 0;
  int levelNRand = 0;

  void StartGame();
  // Loads the scene of the stored level number.
  void LoadLevel();

  static void Describe(platform::TypeBuilder<Level0>& type) {
    type.Name("Level0")
        .Field("coins", &Level0::coins)
        .Field("fade", &Level0::fade)
        .Field("cg", &Level0::cg)
        .Field("fadeWhite", &Level0::fadeWhite)
        .Operation("StartGame", &Level0::StartGame)
        .Operation("LoadLevel", &Level0::LoadLevel);
  }

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  platform::Routine LoadAfterWipe();
};
