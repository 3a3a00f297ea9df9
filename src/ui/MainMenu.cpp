/*
 * Publishes a menu's two colours as statics, paints its own images with them, and can zero that
 * state.
 */
#include "ui/MainMenu.h"

#include "platform/ui/Image.h"

void MainMenu::OnCreated() {
  color1 = menuColor1;
  color2 = menuColor2;
  for (const auto& image : images1) image->SetColor(color1);
  for (const auto& image : images2) image->SetColor(color2);
}

void MainMenu::ResetStatics() {
  money = 0;
  color1 = {0.0f, 0.0f, 0.0f, 0.0f};
  color2 = {0.0f, 0.0f, 0.0f, 0.0f};
}
