#pragma once

#include <memory>

namespace platform {
class GameObject;
class Material;
}  // namespace platform

// Gives every slot of every mesh of a character's body the one material: how a
// body caught in an explosion turns red. The body is child 0 of the character's
// root; a low-poly body is several meshes, so all of them under child 0 (hidden
// parts too) change, not just the first.
void PaintBody(platform::GameObject& character, const std::shared_ptr<platform::Material>& material);
