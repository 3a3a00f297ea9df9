/*
 * Flips the shared vibro flag and the haptics engine together, dims the pressed icon to match, and
 * polls the quit keys every frame.
 */
#include "ui/VibzUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

void VibzUI::SetVibro(platform::Handle<platform::GameObject> icon) {
  vibro = !vibro;
  // The engine is given the flag's new value, not flipped itself, so the two agree after a press
  // even if they differed before.
  platform::Haptics::Of(GetWorld()).SetEnabled(vibro);
  ShowIconState(icon, vibro);
}

void VibzUI::ShowIconState(const platform::Handle<platform::GameObject>& icon, bool vibrationOn) {
  if (!icon) return;
  if (auto* image = icon->GetComponent<platform::Image>()) image->SetAlpha(vibrationOn ? 1.0f : 0.5f);
}

void VibzUI::OnFrame() {
  const platform::Input& input = GetWorld().GetInput();
  if (input.KeyWentDown(platform::Key::Escape) || input.KeyWentDown(platform::Key::Back)) GetWorld().RequestQuit();
}

void VibzUI::ResetStatics() { vibro = true; }
