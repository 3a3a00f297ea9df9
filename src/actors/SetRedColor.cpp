/*
 * Resolves one material at creation and puts it on the object's mesh when a collider with the
 * blast tag enters. Without a MeshRenderer, the first frame logs an error and disables the
 * component.
 */
#include "actors/SetRedColor.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialRef.h"
#include "platform/render/MeshRenderer.h"
#include "shared/SceneConventions.h"

void SetRedColor::OnCreated() { mat = platform::MaterialRef(std::string(material::kBlood)).Resolve(GetWorld()); }

void SetRedColor::OnFirstFrame() {
  if (GetComponent<platform::MeshRenderer>() == nullptr) {
    GetWorld().GetLog().Error("{}: SetRedColor needs a MeshRenderer on its own object to turn red; it stays as it is",
                              GetTransform().Path());
    SetEnabled(false);
  }
}

void SetRedColor::OnTriggerEntered(platform::Collider& other) {
  if (!other.GetGameObject().CompareTag(tag::kBlast)) return;
  // A blast can reach the prop in the physics step before its first frame.
  if (auto* mesh = GetComponent<platform::MeshRenderer>()) {
    // The list matches the renderer's slot count, so a mesh with three slots gets three references
    // to the same material; a repeated blast changes nothing more.
    mesh->SetMaterials(std::vector<std::shared_ptr<platform::Material>>(mesh->MaterialCount(), mat));
  }
}
