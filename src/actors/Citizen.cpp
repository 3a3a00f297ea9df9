#include "actors/Citizen.h"

#include "actors/BodyPaint.h"
#include "actors/BodyVolume.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/MaterialRef.h"
#include "shared/LevelShared.h"
#include "shared/SceneConventions.h"

void Citizen::OnCreated() {
  mat = platform::MaterialRef(std::string(material::kBlood)).Resolve(GetWorld());
  ani = GetComponent<platform::Animator>();
  AddBodyVolume(GetGameObject());
}

void Citizen::OnFrame() {
  // Set again every frame: a civilian that was mid-clip when the win began
  // still gets there.
  if (LevelShared::winAnim && ani) ani->SetTrigger(std::string(animation::kWin));
}

void Citizen::OnTriggerEntered(platform::Collider& other) {
  if (other.GetGameObject().CompareTag(tag::kBlast)) PaintBody(GetGameObject(), mat);
}
