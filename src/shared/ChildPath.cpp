/*
 * Resolves a fixed path of child indices below a transform, and turns a failed walk into an error
 * line for the log.
 */
#include "shared/ChildPath.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

platform::Transform* ChildPath::Walk(const platform::Transform& from) const noexcept {
  const platform::Transform* at = &from;
  for (std::size_t step = 0; step < count_; ++step) {
    // Tested before each step, so GetChild is not asked for an index the node lacks: 1/0/0 from a
    // node with one child stops here at once.
    if (steps_[step] < 0 || steps_[step] >= at->ChildCount()) return nullptr;
    at = &at->GetChild(steps_[step]);
  }
  return const_cast<platform::Transform*>(at);
}

platform::Transform* ChildPath::Find(const platform::Transform& from) const {
  platform::Transform* found = Walk(from);
  if (found == nullptr) from.GetGameObject().GetWorld().GetLog().Error("{}", Missing(from));
  return found;
}

std::string ChildPath::Missing(const platform::Transform& from) const {
  const platform::Scene& scene = from.GetGameObject().GetScene();
  // A scene of the Loaded kind is named by its JSON file under scenes/, any other kind by its bare
  // name.
  const std::string file =
      scene.GetKind() == platform::Scene::Kind::Loaded ? "scenes/" + scene.Name() + ".json" : scene.Name();
  return file + ": '" + from.Path() + "' has no child " + Text() + ", " + std::string(what_);
}

std::string ChildPath::Text() const {
  std::string text;
  for (std::size_t step = 0; step < count_; ++step) {
    if (step > 0) text += '/';
    text += std::to_string(steps_[step]);
  }
  return text;
}
