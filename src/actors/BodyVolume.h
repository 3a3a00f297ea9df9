#pragma once

namespace platform {
class GameObject;
}  // namespace platform

// Gives a character's root the trigger volume through which blasts and
// falling loads reach it: a small ball at the middle of its trunk, where the
// root sits. It stays inside the body, never in the way of a look or a shot
// through it: the scope looks through people to a target's zoom volume, which
// hugs the body's middle, and a shot must meet the hit zones before anything
// else of the character.
void AddBodyVolume(platform::GameObject& character);
