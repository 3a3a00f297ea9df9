/*
 * Copies the two shared menu colours onto two lists of images, once, on creation.
 */
#include "ui/ButtonsColor.h"

#include "ui/MainMenu.h"

void ButtonsColor::OnCreated() {
  for (const auto& image : images1) {
    if (image) image->SetColor(MainMenu::color1);
  }
  for (const auto& image : images2) {
    if (image) image->SetColor(MainMenu::color2);
  }
}
