/*
 * Finds its element on creation and sets the anchored x on the first frame, keeping y; without an
 * element or a screen shape nothing moves.
 */
#include "ui/AnchorButton.h"

#include "platform/ui/RectTransform.h"
#include "ui/ScreenShape.h"

void AnchorButton::OnCreated() { pos = ScreenShape::ElementOf(*this, "AnchorButton"); }

void AnchorButton::OnFirstFrame() {
  const std::optional<float> shape = ScreenShape::WidthOverHeight(GetWorld());
  if (!pos || !shape) return;
  pos->SetAnchoredPosition({*shape * startPosMultiplayer, pos->AnchoredPosition().y});
}
