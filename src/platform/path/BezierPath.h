#pragma once

#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/PlacementWatch.h"
#include "platform/core/TypeBuilder.h"
#include "platform/path/BezierPoints.h"
#include "platform/path/EndOfPathInstruction.h"
#include "platform/path/VertexPath.h"

namespace platform {

// An authored curve for walkers and vehicles to follow: a chain of cubic Bezier
// segments in its object's local space (see BezierPoints for the layout),
// sampled there and carried into a world-space VertexPath.
//
// The vertex path is made again only when it is asked for after something it
// was made from has changed. The curve is sampled again only when its points,
// `closed` or the spacing change; a new world placement of the object (its
// transform's change count or an ancestor's) only carries the sampled
// vertices along, so a path on a moving road stays cheap.
//
// Subscribers hear of changes to the authored path, through SetPoints and
// SetClosed. Moving, turning or scaling the object does not notify: the path
// keeps its shape relative to the object, so a follower's place on it stays
// meaningful, and the next query already answers in the new placement; a
// moving platform would otherwise call its followers every frame. Points a
// scene file gives that do not fit the layout fail the load; points set in code
// that do not fit are logged once and give a path of one vertex at the object,
// which followers can query safely.
class BezierPath : public Component {
 public:
  static void Describe(TypeBuilder<BezierPath>& type) {
    type.Name("BezierPath")
        .Field("points", &BezierPath::points)
        .Field("closed", &BezierPath::closed)
        .Field("vertexSpacing", &BezierPath::vertexSpacing);
  }

  // Anchors and controls, object-local units; default one straight segment 3 units along +z.
  BezierPoints points{{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 3.0f}}};
  // Adds a segment from the last anchor back to the first (mirrored controls); default false.
  bool closed = false;
  // Greatest distance between sampled vertices, object-local units (closer on bends); default 0.1, at least 0.01.
  float vertexSpacing = 0.1f;

  // Change the authored path (points in object-local space) and notify
  // subscribers, if it does change. Writing the fields directly reshapes the
  // path as well but tells nobody; at run time, use these.
  void SetPoints(std::vector<glm::vec3> anchorsAndControls);
  void SetClosed(bool closedPath);

  // The sampled path in world space, as of now; the reference holds until a
  // query after the next change.
  [[nodiscard]] const VertexPath& Path() const;
  [[nodiscard]] float Length() const { return Path().Length(); }
  [[nodiscard]] glm::vec3 PointAtTime(float t, EndOfPathInstruction end) const { return Path().PointAtTime(t, end); }
  [[nodiscard]] glm::quat RotationAtTime(float t, EndOfPathInstruction end) const {
    return Path().RotationAtTime(t, end);
  }
  [[nodiscard]] float ClosestDistanceAlongPath(glm::vec3 worldPoint) const {
    return Path().ClosestDistanceAlongPath(worldPoint);
  }

  // `onChanged` runs after each change of the authored path for as long as
  // `subscriber` exists; subscribing again replaces its callback. Unsubscribing
  // one that is not subscribed does nothing.
  void Subscribe(Handle<Component> subscriber, std::function<void()> onChanged);
  void Unsubscribe(Handle<Component> subscriber);

 private:
  struct Subscription {
    Handle<Component> subscriber;
    std::function<void()> onChanged;
  };
  // What the cached path was made from, besides the placement.
  struct Source {
    BezierPoints points;
    bool closed = false;
    float vertexSpacing = 0.0f;
  };

  void NotifyChanged();
  [[nodiscard]] bool IsSubscribed(const Handle<Component>& subscriber) const noexcept;

  std::vector<Subscription> subscriptions_;
  mutable VertexPath localPath_;
  mutable VertexPath path_;
  mutable Source pathSource_;
  mutable PlacementWatch pathPlacement_;
  mutable bool pathMade_ = false;
};

}  // namespace platform
