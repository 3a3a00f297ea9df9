/*
 * Subscribes the hint to the pointer's release while it is enabled; adding and removing pass the
 * same handler name and component.
 */
#include "events/Hint.h"

#include "events/GameInput.h"

namespace Tarnwick::Scripts::Utils {

namespace {
constexpr const char* kReleaseHandler = "OnPointerUp";
}

void Hint::OnEnabled() { GameInput::OnPointerUp.Add(*this, kReleaseHandler, &Hint::OnPointerUp); }

void Hint::OnDisabled() { GameInput::OnPointerUp.Remove(platform::Handle<platform::Component>(this), kReleaseHandler); }

}  // namespace Tarnwick::Scripts::Utils
