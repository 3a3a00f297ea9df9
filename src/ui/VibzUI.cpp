#include "ui/VibzUI.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/haptics/Haptics.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"

void VibzUI::SetVibro(platform::Handle<platform::GameObject> icon) {
  platform::Haptics& haptics = platform::Haptics::Of(GetWorld());
  if (vibro) {
    haptics.SetEnabled(false);
    vibro = false;
  } else {
    haptics.SetEnabled(true);
    vibro = true;
  }
  ShowIconState(icon, vibro);
}

void VibzUI::ShowIconState(const platform::Handle<platform::GameObject>& icon, bool vibrationOn) {
  if (!icon) return;
  auto* image = icon->GetComponent<platform::Image>();
  if (image == nullptr) return;
  platform::Color color = image->GetColor();
  color.a = vibrationOn ? 1.0f : 0.5f;
  image->SetColor(color);
}

void VibzUI::OnFrame() {
  const platform::Input& input = GetWorld().GetInput();
  if (input.KeyWentDown(platform::Key::Escape) || input.KeyWentDown(platform::Key::Back)) GetWorld().RequestQuit();
}

void VibzUI::ResetStatics() { vibro = true; }
