#pragma once

#include <string>

namespace platform {

class Component;
class FieldInfo;
class GameObject;
class ObjectTree;
class World;

// The inspector's object section: a path to jump to, the object tree folding
// and scrolling in a box of its own, and below it the selected object's
// placement and components, each field with the control its description
// allows and each operation that takes nothing as a button. Builds ImGui
// calls into the frame begun.
class ObjectPanel {
 public:
  void Build(World& world, ObjectTree& tree, float treeHeight);

 private:
  void BuildSearch(const World& world, ObjectTree& tree);
  void BuildNode(GameObject& object, ObjectTree& tree, bool reveal);
  void BuildSelected(World& world, GameObject& object);
  void BuildComponent(World& world, Component& component);
  void BuildField(World& world, Component& component, const FieldInfo& field);
  // A button for each operation that takes nothing.
  static void BuildOperations(World& world, Component& component);

  std::string search_;
  // The last path that found nothing, until one finds something.
  std::string searchFault_;
  // The last edit that did not take, until the next that does.
  std::string fault_;
};

}  // namespace platform
