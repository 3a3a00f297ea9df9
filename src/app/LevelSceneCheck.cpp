/*
 * Checks a loaded scene against the rules a level is played by and returns the breaches as lines
 * of text. Problems builds one Checker, which holds the world, the scene's file name and a
 * ScenePlaces made from its JSON, and runs its checks in turn. They append to one shared list
 * through Report or ReportAt, so one problem does not hide the next, and Take hands the list over
 * at the end. ViewTurns serves the zoom volume check: it samples view directions between two aims
 * and finds the one closest to a point.
 */
#include "app/LevelSceneCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "actors/Enemy.h"
#include "app/ScenePlaces.h"
#include "level/Level.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "shared/SceneConventions.h"

namespace app {

namespace {

constexpr std::string_view kLevelScenePrefix = "level";
// How far from a zoom volume's centre the nearest view may fall and still be
// said to rest on it, in degrees: the search's own fineness.
constexpr float kRestTolerance = 0.1f;

// True for the prefix followed by one or more digits and nothing else: "level7" and "level12"
// pass, "level" and "level7b" do not.
bool IsLevelScene(std::string_view scene) {
  if (!scene.starts_with(kLevelScenePrefix) || scene.size() == kLevelScenePrefix.size()) return false;
  for (const char c : scene.substr(kLevelScenePrefix.size())) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Degrees to a tenth, never "-0.0".
std::string Number(float value) {
  char text[32];
  // Rounding -0.04 gives -0.0, and adding 0.0 turns that into +0.0, so the text is "0.0"; snprintf
  // alone would print the sign.
  std::snprintf(text, sizeof text, "%.1f", std::round(static_cast<double>(value) * 10.0) / 10.0 + 0.0);
  return text;
}

// A turn of the view, as aiming sets it: the yaw of the camera holder and the pitch of the camera.
struct Aim {
  float yaw = 0.0f;
  float pitch = 0.0f;
};

// The directions the view can take, as the aiming step builds them: the
// holder keeps its own tilt and roll and turns only about y, the camera under
// it only pitches.
class ViewTurns {
 public:
  // Copies what it needs from the holder once, so later moves of the holder do not show here. A
  // holder without a parent gets the identity rotation.
  explicit ViewTurns(const platform::Transform& holder)
      : eye_(holder.Position()),
        parent_(holder.GetParent() != nullptr ? holder.GetParent()->Rotation() : glm::quat(1, 0, 0, 0)),
        rest_(holder.LocalEulerAngles()) {}

  // The aim between `low` and `high` whose view comes nearest to `point`, and how near, in degrees.
  [[nodiscard]] std::pair<Aim, float> Nearest(glm::vec3 point, Aim low, Aim high) const {
    const glm::vec3 wanted = glm::normalize(point - eye_);
    // The starting best of 360 degrees is worse than any angle acos can give (at most 180), so the
    // first sample replaces it. If low lies well above high, no sample is taken and the 360 comes
    // back, which the caller sees as out of reach.
    std::pair<Aim, float> best = Sweep(wanted, low, high, kCoarseStep, {low, 360.0f});
    // Then finely about the best of the coarse sweep.
    const Aim fineLow{std::max(low.yaw, best.first.yaw - kCoarseStep),
                      std::max(low.pitch, best.first.pitch - kCoarseStep)};
    // The fine window is cut off at the limits, as a best aim on the edge would otherwise be
    // refined towards directions the aiming does not allow.
    const Aim fineHigh{std::min(high.yaw, best.first.yaw + kCoarseStep),
                       std::min(high.pitch, best.first.pitch + kCoarseStep)};
    // Passing the coarse best along means the fine sweep can only improve on it.
    return Sweep(wanted, fineLow, fineHigh, kFineStep, best);
  }

 private:
  // Two steps keep the search affordable: a full turn by half a turn is about 721 x 361 coarse
  // samples, then at most about 51 x 51 fine ones, where the fine step alone would need some 160
  // million.
  static constexpr float kCoarseStep = 0.5f;
  static constexpr float kFineStep = 0.02f;

  [[nodiscard]] std::pair<Aim, float> Sweep(glm::vec3 wanted, Aim low, Aim high, float step,
                                            std::pair<Aim, float> best) const {
    // The half step of slack keeps the sample at the upper limit when repeated float additions
    // drift slightly above it.
    for (float yaw = low.yaw; yaw <= high.yaw + step / 2; yaw += step) {
      for (float pitch = low.pitch; pitch <= high.pitch + step / 2; pitch += step) {
        const float cosine = glm::dot(Facing({yaw, pitch}), wanted);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN;
        // NaN compares false below, so the best sample would be lost without the clamp.
        const float apart = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
        if (apart < best.second) best = {{yaw, pitch}, apart};
      }
    }
    return best;
  }

  // Builds the world direction for an aim from the parent's rotation, then the holder's with its y
  // angle replaced by the yaw, then the camera's pitch. The order matters, since the pitch must
  // act in the frame the holder has already turned; forward is +z.
  [[nodiscard]] glm::vec3 Facing(Aim aim) const {
    const glm::quat turn = parent_ * platform::QuatFromEuler({rest_.x, aim.yaw, rest_.z}) *
                           platform::QuatFromEuler({aim.pitch, 0.0f, 0.0f});
    return turn * glm::vec3(0.0f, 0.0f, 1.0f);
  }

  glm::vec3 eye_;
  glm::quat parent_;
  // The holder's local Euler angles in degrees; x and z are used, y gives way to the yaw being
  // tried.
  glm::vec3 rest_;
};

// Gathers the problems of one scene. The checks do not stop at the first problem and do not depend
// on each other's results, apart from the level list the caller finds first.
class Checker {
 public:
  Checker(const platform::World& world, std::string_view scene, const nlohmann::json& file)
      : world_(world), file_("scenes/" + std::string(scene) + ".json"), places_(file) {}

  // Builds lines such as "scenes/level7.json: /objects: expected ...", with the JSON pointer
  // between the file and the problem.
  void Report(const std::string& pointer, const std::string& problem) {
    problems_.push_back(file_ + ": " + pointer + ": " + problem);
  }
  void ReportAt(const platform::GameObject& object, const std::string& problem) {
    Report(places_.Of(object), "'" + object.GetTransform().Path() + "' " + problem);
  }

  // The place must be there and, when a type is given, carry a component of that type.
  template <class T = void>
  void RequirePlace(const platform::Transform& from, const ChildPath& path, std::string_view kind = {}) {
    // A null result means some step of the path is absent; it is reported on the starting object,
    // as there is no child to point at. A component missing from a child that exists is reported
    // on that child.
    const platform::Transform* found = path.Walk(from);
    if (found == nullptr) {
      ReportAt(from.GetGameObject(), "has no child " + path.Text() + ", " + std::string(path.What()));
    } else if constexpr (!std::is_void_v<T>) {
      if (found->GetGameObject().GetComponent<T>() == nullptr) {
        ReportAt(found->GetGameObject(), "has no " + std::string(kind) + ", and it is " + std::string(path.What()));
      }
    }
  }

  // The ancestor `levels` up must be there: the end of the level hides or moves it.
  void RequireAncestor(const platform::Transform& from, int levels, const std::string& what) {
    const platform::Transform* at = &from;
    // Stops at the first missing parent, so a root object with levels = 2 ends at null after one
    // step. The message has wording for one and two levels.
    for (int up = 0; up < levels && at != nullptr; ++up) at = at->GetParent();
    if (at == nullptr) {
      ReportAt(from.GetGameObject(), "has no " + std::string(levels == 1 ? "parent" : "parent's parent") + ", " + what);
    }
  }

  // Having no Level is a problem only for a scene named as a level, but a second one is a problem
  // in any scene.
  void LevelCount(std::string_view scene, const std::vector<Level*>& levels) {
    if (levels.empty() && IsLevelScene(scene)) {
      Report("/objects", "expected one Level component in the scene, found none");
    }
    // Starts at 1 because the first Level is the expected one; each further one gets its own line.
    // An empty list skips the loop.
    for (std::size_t extra = 1; extra < levels.size(); ++extra) {
      const platform::GameObject& object = levels[extra]->GetGameObject();
      Report(places_.ComponentOf(object, "Level"),
             "expected one Level component in the scene, found another on '" + object.GetTransform().Path() + "'");
    }
  }

  void Counts(const Level& level) {
    const platform::GameObject& object = level.GetGameObject();
    const auto targets = static_cast<int>(world_.FindAll<Enemy>().size());
    if (level.charToKill != targets) {
      Report(places_.FieldOf(object, "Level", "charToKill"), "expected the number of targets (Enemy) in the scene, " +
                                                                 std::to_string(targets) + ", got " +
                                                                 std::to_string(level.charToKill));
    }
    // One bullet a target is enough: with 5 targets to kill, 5 bullets pass and 4 are reported.
    if (level.ammoCount < static_cast<float>(level.charToKill)) {
      Report(places_.FieldOf(object, "Level", "ammoCount"),
             "expected at least one bullet a target, " + std::to_string(level.charToKill) + " to " +
                 std::to_string(Level::kIconSlots) + ", got " + std::to_string(static_cast<int>(level.ammoCount)));
    }
  }

  // Unset references are skipped here; what is checked is the surroundings of those that are set.
  void Places(const Level& level) {
    if (level.cam) {
      RequirePlace<platform::MeshRenderer>(level.cam->GetTransform(), child::kFadePlane, "MeshRenderer");
      RequireAncestor(level.cam->GetTransform(), 2, "which the win moves with the camera holder");
    }
    for (const auto& icon : level.humansIcons) {
      if (icon) RequirePlace(icon->GetTransform(), child::kKillMark);
    }
    // The icons share a row, so looking up from the first one suffices; empty() must be tested
    // before front() is called.
    if (!level.humansIcons.empty() && level.humansIcons.front()) {
      RequireAncestor(level.humansIcons.front()->GetTransform(), 1, "the row of target icons the win hides");
    }
    if (!level.bulletIcons.empty() && level.bulletIcons.front()) {
      RequireAncestor(level.bulletIcons.front()->GetTransform(), 2, "the ammunition panel the win hides");
    }
    for (const auto& splat : level.bloodPointTemplates) {
      if (splat) RequirePlace(splat->GetTransform(), child::kSplatKeptPart);
    }
    if (level.PlayButton) {
      RequirePlace<platform::Image>(level.PlayButton->GetTransform(), child::kShopButtonIcon, "Image");
    }
    if (world_.Find(object_name::kCharacters) == nullptr) {
      Report("/objects", "no object is named '" + std::string(object_name::kCharacters) +
                             "': the win carries the level's characters onto its backdrop from there");
    }
  }

  void Colliders() {
    for (const platform::Collider* collider : world_.FindAll<platform::Collider>()) {
      const platform::GameObject& object = collider->GetGameObject();
      // PropOf is the level's own lookup from a collider to its prop, so a null here means the
      // level would not find the prop either.
      if ((object.CompareTag(tag::kMoney) || object.CompareTag(tag::kBarrel)) && Level::PropOf(*collider) == nullptr) {
        ReportAt(object, "is tagged \"" + object.Tag() +
                             "\" but is not two levels below a prop root holding its broken form (child 0) and its "
                             "intact form (child 1)");
      }
      if ((object.CompareTag(tag::kTarget) || object.CompareTag(tag::kCivilian)) && object.Layer() != layer::kHitZone) {
        ReportAt(object, "is a hit zone on layer " + std::to_string(object.Layer()) + "; hit zones sit on layer " +
                             std::to_string(layer::kHitZone) + ", which the scope looks through to the zoom volumes");
      }
      if (object.CompareTag(tag::kZoom) && object.Layer() != layer::kZoom) {
        ReportAt(object, "is a zoom volume on layer " + std::to_string(object.Layer()) +
                             "; zoom volumes sit on layer " + std::to_string(layer::kZoom) +
                             ", which shots fly through");
      }
    }
  }

  // Without a camera holder there is no eye to measure from, so the check is left out. The
  // ViewTurns is built once and shared by the volumes.
  void ZoomVolumesWithinReach(const Level& level) {
    if (!level.camHolder) return;
    const ViewTurns turns(level.camHolder->GetTransform());
    for (const platform::Collider* collider : world_.FindAll<platform::Collider>()) {
      if (collider->GetGameObject().CompareTag(tag::kZoom)) WithinReach(level, turns, *collider);
    }
  }

  // The view must be able to come to rest on the volume's centre without leaving the aiming limits.
  void WithinReach(const Level& level, const ViewTurns& turns, const platform::Collider& volume) {
    // The collider's centre is in its object's local space and must be brought to world space,
    // where the eye position is.
    const glm::vec3 centre = volume.GetTransform().TransformPoint(volume.center);
    // In the level's limits x is the yaw and y the pitch.
    const Aim low{level.camRotationMin.x, level.camRotationMin.y};
    const Aim high{level.camRotationMax.x, level.camRotationMax.y};
    if (turns.Nearest(centre, low, high).second <= kRestTolerance) return;
    // A second search, over the whole sphere, finds the angles the volume would need. It serves
    // the message alone, so its cost falls only on volumes that fail.
    const Aim needed = turns.Nearest(centre, {-180.0f, -90.0f}, {180.0f, 90.0f}).first;
    ReportAt(volume.GetGameObject(),
             "is a zoom volume the view cannot be turned onto: its centre is at yaw " + Number(needed.yaw) +
                 " and pitch " + Number(needed.pitch) + "; expected within the aiming limits, yaw " + Number(low.yaw) +
                 " to " + Number(high.yaw) + " and pitch " + Number(low.pitch) + " to " + Number(high.pitch) + " (" +
                 places_.FieldOf(level.GetGameObject(), "Level", "camRotationMin") + ", camRotationMax)");
  }

  // Moves the list out, so call it once, after the last check.
  [[nodiscard]] std::vector<std::string> Take() { return std::move(problems_); }

 private:
  // Held by reference: the world must outlive the checker.
  const platform::World& world_;
  std::string file_;
  ScenePlaces places_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> LevelSceneCheck::Problems(const platform::World& world, std::string_view scene,
                                                   const nlohmann::json& file) {
  Checker checker(world, scene, file);
  const std::vector<Level*> levels = world.FindAll<Level>();
  checker.LevelCount(scene, levels);
  // Runs once for the scene rather than once per Level, so a scene with two Levels does not get
  // the collider problems twice.
  if (!levels.empty()) checker.Colliders();
  for (const Level* level : levels) {
    checker.Counts(*level);
    checker.Places(*level);
    checker.ZoomVolumesWithinReach(*level);
  }
  return checker.Take();
}

}  // namespace app
