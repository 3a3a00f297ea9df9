#include "app/ShotPicker.h"

#include <algorithm>
#include <optional>
#include <set>
#include <tuple>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "actors/BarrelColorExplode.h"
#include "actors/Citizen.h"
#include "actors/Enemy.h"
#include "actors/TriggerAction.h"
#include "app/FingerAim.h"
#include "level/Level.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "shared/SceneConventions.h"

namespace app {
namespace {

// A load falling from above lands on whoever stands within this of the point under it.
constexpr float kUnderLoad = 1.0f;
// A blast that comes this close to a civilian's middle catches the edge of his body.
constexpr float kBodyHalfWidth = 0.4f;
// Ahead of any number of targets: coins are only worth a bullet that is spare.
constexpr int kMoneyFirst = 100;

struct Sphere {
  glm::vec3 centre;
  float radius;
};

Sphere WorldSphere(const platform::SphereCollider& sphere) {
  const platform::Transform& transform = sphere.GetGameObject().GetTransform();
  const glm::vec3 scale = glm::abs(transform.LossyScale());
  return {transform.TransformPoint(sphere.center), sphere.radius * std::max({scale.x, scale.y, scale.z})};
}

bool HasLiveCollider(const platform::GameObject& object, std::string_view tagged) {
  for (const platform::Collider* collider : object.GetComponentsInChildren<platform::Collider>()) {
    if (collider->Enabled() && collider->GetGameObject().CompareTag(tagged)) return true;
  }
  return false;
}

// The blast a barrel throws when it bursts; its burst form waits inactive until then.
std::optional<Sphere> BlastOf(const BarrelColorExplode& barrel) {
  for (const auto* sphere : barrel.GetGameObject().GetComponentsInChildren<platform::SphereCollider>(true)) {
    if (sphere->GetGameObject().CompareTag(tag::kBlast)) return WorldSphere(*sphere);
  }
  return std::nullopt;
}

// The volume on the barrel's root that another blast must reach to set it off.
std::optional<Sphere> FuseOf(const BarrelColorExplode& barrel) {
  if (const auto* sphere = barrel.GetComponent<platform::SphereCollider>()) return WorldSphere(*sphere);
  return std::nullopt;
}

bool Reaches(const Sphere& blast, glm::vec3 point, float margin = 0.0f) {
  return glm::distance(blast.centre, point) <= blast.radius + margin;
}

// What is still standing to be shot at.
struct Shootable {
  std::vector<const Enemy*> targets;
  std::vector<const Citizen*> civilians;
  std::vector<const BarrelColorExplode*> barrels;
  std::vector<const TriggerAction*> releasePoints;
};

// What one barrel's burst takes, following the chain of barrels it sets off.
struct Burst {
  std::set<const Enemy*> targets;
  bool reachesCivilian = false;
};

Burst TakenByBurst(const BarrelColorExplode& first, const Shootable& scene) {
  Burst taken;
  std::set<const BarrelColorExplode*> burst{&first};
  std::vector<const BarrelColorExplode*> bursting{&first};
  while (!bursting.empty()) {
    const BarrelColorExplode& barrel = *bursting.back();
    bursting.pop_back();
    const std::optional<Sphere> blast = BlastOf(barrel);
    if (!blast) continue;
    for (const Enemy* target : scene.targets) {
      if (Reaches(*blast, FingerAim::AimPoint(target->GetGameObject()))) taken.targets.insert(target);
    }
    for (const Citizen* civilian : scene.civilians) {
      if (Reaches(*blast, civilian->GetTransform().Position(), kBodyHalfWidth)) taken.reachesCivilian = true;
    }
    for (const TriggerAction* point : scene.releasePoints) {
      if (point->enemy && point->enemy->Alive() && Reaches(*blast, point->GetTransform().Position())) {
        taken.targets.insert(point->enemy.Get());
      }
    }
    for (const BarrelColorExplode* other : scene.barrels) {
      const std::optional<Sphere> fuse = FuseOf(*other);
      if (fuse && !burst.contains(other) && Reaches(*blast, fuse->centre, fuse->radius)) {
        burst.insert(other);
        bursting.push_back(other);
      }
    }
  }
  return taken;
}

bool Under(glm::vec3 load, const Enemy& target) {
  const glm::vec3 feet = target.GetTransform().Position();
  return load.y > feet.y && glm::distance(glm::vec2(load.x, load.z), glm::vec2(feet.x, feet.z)) <= kUnderLoad;
}

// The standing targets a released load falls on.
std::set<const Enemy*> TakenByLoad(const TriggerAction& point, const Shootable& scene) {
  std::set<const Enemy*> taken;
  if (!point.rb) return taken;
  const glm::vec3 load = point.rb->GetTransform().Position();
  for (const Enemy* target : scene.targets) {
    if (Under(load, *target)) taken.insert(target);
  }
  return taken;
}

// A target a released load is already falling on is as good as gone: a
// bullet for it would be one the load has spent already.
bool FallenOn(const Enemy& target, const std::vector<const platform::Rigidbody*>& falling) {
  return std::any_of(falling.begin(), falling.end(),
                     [&target](const platform::Rigidbody* load) { return Under(load->GetTransform().Position(), target); });
}

}  // namespace

platform::GameObject* ShotPicker::Next(const Level& level) const {
  std::vector<const platform::Rigidbody*> falling;
  for (const platform::Rigidbody* body : world_.FindAll<platform::Rigidbody>()) {
    if (!body->isKinematic && body->GetGameObject().CompareTag(tag::kLoad)) falling.push_back(body);
  }
  Shootable scene;
  for (const Enemy* target : world_.FindAll<Enemy>()) {
    if (target->Alive() && !FallenOn(*target, falling)) scene.targets.push_back(target);
  }
  for (const Citizen* civilian : world_.FindAll<Citizen>()) scene.civilians.push_back(civilian);
  for (const BarrelColorExplode* barrel : world_.FindAll<BarrelColorExplode>()) {
    if (HasLiveCollider(barrel->GetGameObject(), tag::kBarrel)) scene.barrels.push_back(barrel);
  }
  for (const TriggerAction* point : world_.FindAll<TriggerAction>()) {
    if (point->IsActiveAndEnabled()) scene.releasePoints.push_back(point);
  }
  if (scene.targets.empty() || !level.cam) return nullptr;

  struct Choice {
    platform::GameObject* object;
    int takes;
  };
  std::vector<Choice> choices;
  for (const Enemy* target : scene.targets) choices.push_back({&target->GetGameObject(), 1});
  // A prop that takes one target is worth its bullet only where that target gave the finger no clean shot.
  const auto worthShooting = [this](const std::set<const Enemy*>& taken) {
    return taken.size() > 1 || std::any_of(taken.begin(), taken.end(), [this](const Enemy* target) {
             return GiveUpsOn(target->GetGameObject()) > 0;
           });
  };
  // A careful player sets off no chain of blasts that would burn a civilian, however many targets it takes.
  for (const BarrelColorExplode* barrel : scene.barrels) {
    const Burst taken = TakenByBurst(*barrel, scene);
    if (!taken.reachesCivilian && worthShooting(taken.targets)) {
      choices.push_back({&barrel->GetGameObject(), static_cast<int>(taken.targets.size())});
    }
  }
  for (const TriggerAction* point : scene.releasePoints) {
    const std::set<const Enemy*> taken = TakenByLoad(*point, scene);
    if (worthShooting(taken)) choices.push_back({&point->GetGameObject(), static_cast<int>(taken.size())});
  }
  const int bulletsLeft = level.Progress().BulletsLeft();
  if (bulletsLeft > static_cast<int>(scene.targets.size())) {
    for (platform::Collider* collider : world_.FindAll<platform::Collider>()) {
      if (!collider->Enabled() || !collider->GetGameObject().CompareTag(tag::kMoney)) continue;
      if (platform::Transform* prop = Level::PropOf(*collider)) {
        choices.push_back({&prop->GetGameObject(), kMoneyFirst});
      }
    }
  }

  // Fewest give-ups, then most targets taken, then nearest the view's centre.
  const platform::Transform& view = level.cam->GetTransform();
  std::vector<std::pair<std::tuple<int, int, float>, platform::GameObject*>> ranked;
  for (const Choice& choice : choices) {
    const glm::vec3 toward = glm::normalize(FingerAim::AimPoint(*choice.object) - view.Position());
    ranked.push_back({{GiveUpsOn(*choice.object), -choice.takes, -glm::dot(toward, view.Forward())}, choice.object});
  }
  return std::min_element(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; })
      ->second;
}

void ShotPicker::GaveUpOn(platform::GameObject& object) {
  for (auto& [given, count] : giveUps_) {
    if (given.Get() == &object) {
      ++count;
      return;
    }
  }
  giveUps_.emplace_back(object, 1);
}

int ShotPicker::GiveUpsOn(const platform::GameObject& object) const {
  for (const auto& [given, count] : giveUps_) {
    if (given.Get() == &object) return count;
  }
  return 0;
}

}  // namespace app
