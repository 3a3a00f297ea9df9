/*
 * Keeps one mask object active on a model by taking the shop menu's selected index each frame and
 * switching just the objects whose state differs from it.
 */
#include "shop/SkinSelect.h"

#include <cstddef>

#include "platform/core/GameObject.h"
#include "shared/LevelShared.h"
#include "shop/MaskMenu.h"

void SkinSelect::OnFirstFrame() {
  Wear(id_);
}

void SkinSelect::OnFrame() {
  if (LevelShared::mask_Menu) id_ = LevelShared::mask_Menu->selectedID;
  Wear(id_);
}

void SkinSelect::Wear(int mask) {
  // An index outside the list matches no entry, so the model then wears nothing.
  for (std::size_t index = 0; index < masks.size(); ++index) {
    if (masks[index] && masks[index]->ActiveSelf() != (static_cast<int>(index) == mask)) {
      masks[index]->SetActive(static_cast<int>(index) == mask);
    }
  }
}
