/*
 * Switches one panel object on and off, and does nothing without it.
 */
#include "ui/ComfortPanel.h"

#include "platform/core/GameObject.h"

void ComfortPanel::Open() {
  if (panel) panel->SetActive(true);
}

void ComfortPanel::Close() {
  if (panel) panel->SetActive(false);
}
