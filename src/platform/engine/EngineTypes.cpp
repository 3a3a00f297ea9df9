/*
 * Fills a ComponentTypes registry with the engine's own component classes, one Register call for
 * each. It keeps no state: everything goes into the registry passed in, so each registry that is
 * to know these types needs its own call.
 */
#include "platform/engine/EngineTypes.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/ComponentTypes.h"
#include "platform/core/KeepAcrossScenes.h"
#include "platform/path/BezierPath.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Sunlight.h"
#include "platform/render/TrailRenderer.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/MediationDebugger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

// Each class is given as a template argument and no component is made here. A new engine component
// has to be added to this list, with its include above, to be registered along with the rest. The
// calls are unconditional, so a program that wants only some of the types registers those itself.
void EngineTypes::RegisterAll(ComponentTypes& types) {
  types.Register<Camera>();
  types.Register<MeshRenderer>();
  types.Register<SpriteRenderer>();
  types.Register<ParticleSystem>();
  types.Register<TrailRenderer>();
  types.Register<Sunlight>();
  types.Register<Canvas>();
  types.Register<RectTransform>();
  types.Register<Image>();
  types.Register<Text>();
  types.Register<Button>();
  types.Register<CanvasGroup>();
  types.Register<SphereCollider>();
  types.Register<BoxCollider>();
  types.Register<CapsuleCollider>();
  types.Register<Rigidbody>();
  types.Register<Animator>();
  types.Register<Animation>();
  types.Register<BezierPath>();
  types.Register<AdOverlay>();
  types.Register<MediationDebugger>();
  types.Register<KeepAcrossScenes>();
}

}  // namespace platform
