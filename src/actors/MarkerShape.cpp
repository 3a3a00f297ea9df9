/*
 * Swaps the plain marker for the shape at creation if the setting is on; Hide() touches only the
 * shape, so `plain` is left to the caller.
 */
#include "actors/MarkerShape.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "shared/PlayerSettings.h"
#include "shared/StoreKeys.h"

void MarkerShape::OnCreated() {
  platform::World& world = GetWorld();
  if (!PlayerSettings::IsOn(world.Store(), store_key::kColorBlindMarkers, &world.GetLog())) return;
  if (plain) plain->Hide();
  if (shape) shape->SetActive(true);
}

void MarkerShape::Hide() {
  if (shape) shape->SetActive(false);
}
