/*
 * Recomputes the element's width each frame and keeps its height; a frame without an element or a
 * screen shape leaves the size as it was.
 */
#include "ui/BackgroundWidth.h"

#include "platform/ui/RectTransform.h"
#include "ui/ScreenShape.h"

void BackgroundWidth::OnCreated() { pos = ScreenShape::ElementOf(*this, "BackgroundWidth"); }

void BackgroundWidth::OnFrame() {
  const std::optional<float> shape = ScreenShape::WidthOverHeight(GetWorld());
  if (!pos || !shape) return;
  pos->SetSizeDelta({*shape * startPosMultiplayer, pos->SizeDelta().y});
}
