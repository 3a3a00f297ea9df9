/*
 * Walks to the character's body, gathers the mesh renderers there and replaces each one's whole
 * material list; without a body it logs an error and changes nothing.
 */
#include "actors/BodyPaint.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "shared/SceneConventions.h"

void PaintBody(platform::GameObject& character, const std::shared_ptr<platform::Material>& material) {
  platform::Transform& root = character.GetTransform();
  const platform::Transform* body = child::kBody.Walk(root);
  if (body == nullptr) {
    character.GetWorld().GetLog().Error(
        "{}: a character's body is its child 0, and this one has no children; it cannot turn red", root.Path());
    return;
  }
  const std::vector<platform::MeshRenderer*> meshes =
      body->GetGameObject().GetComponentsInChildren<platform::MeshRenderer>(true);
  for (platform::MeshRenderer* mesh : meshes) {
    // The list keeps its length: a mesh with 3 slots gets 3 pointers to the same shared material,
    // so none keeps its old look.
    mesh->SetMaterials(std::vector<std::shared_ptr<platform::Material>>(mesh->MaterialCount(), material));
  }
}
