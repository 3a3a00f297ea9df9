/*
 * Redraws the path box, the object tree and the selected object's details from live data each
 * frame: a control gets a copy of the current value, and the value is written back only in a frame
 * when the control reports a change. The path box and clicks on rows both set the selection in the
 * ObjectTree, and the details are built last, so a new selection shows in the same frame. Field
 * edits travel as JSON from Control to FieldEditor::Write, and the text that returns is kept as
 * the fault to show; placement and the on/off switches are set directly on the object.
 */
#include "platform/debug/ObjectPanel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/core/Component.h"
#include "platform/core/EulerAngles.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/debug/FieldEditor.h"
#include "platform/debug/ObjectTree.h"

namespace platform {
namespace {

const ImVec4 kFaultColour(1.0f, 0.45f, 0.4f, 1.0f);
const ImVec4 kQuietColour(0.6f, 0.6f, 0.6f, 1.0f);

// The field's name as the control's label, with its unit.
std::string LabelOf(const FieldInfo& field) {
  // A field "speed" with the unit "m/s" gives "speed (m/s)". ImGui also makes the control's ID
  // from this label, so two fields of one component need different labels.
  return field.Unit().empty() ? field.Name() : field.Name() + " (" + field.Unit() + ")";
}

// The control for one field; true with `edited` holding the new written form
// when the developer changed it this frame.
bool Control(const FieldEditor& editor, const std::string& label, nlohmann::json& edited) {
  const nlohmann::json& value = editor.Value();
  // The kind must fit the JSON held: get throws when, say, a Flag's value is not a boolean.
  switch (editor.GetKind()) {
    case FieldEditor::Kind::Flag: {
      bool flag = value.get<bool>();
      if (!ImGui::Checkbox(label.c_str(), &flag)) return false;
      edited = flag;
      return true;
    }
    case FieldEditor::Kind::Whole: {
      int whole = value.get<int>();
      // A typed number counts only at Enter, so half-typed ones are never written. The buttons
      // step by 1, or by 10 with Ctrl held.
      if (!ImGui::InputInt(label.c_str(), &whole, 1, 10, ImGuiInputTextFlags_EnterReturnsTrue)) return false;
      edited = whole;
      return true;
    }
    case FieldEditor::Kind::Number: {
      float number = value.get<float>();
      // Equal limits, here 0 and 0, mean no limits to ImGui. Each pixel dragged adds 0.01, so 50
      // pixels add 0.5.
      if (!ImGui::DragFloat(label.c_str(), &number, 0.01f, 0.0f, 0.0f, "%.3f")) return false;
      edited = number;
      return true;
    }
    case FieldEditor::Kind::Text: {
      std::string text = value.get<std::string>();
      // The local copy is made anew each frame, yet typing is not lost before Enter, because ImGui
      // holds the text itself while the box is active.
      if (!ImGui::InputText(label.c_str(), &text, ImGuiInputTextFlags_EnterReturnsTrue)) return false;
      edited = text;
      return true;
    }
    case FieldEditor::Kind::Numbers:
    case FieldEditor::Kind::Colour: {
      // Room for four is the limit: Count must not exceed it, or the loop below writes past the
      // end. ColorEdit4 uses all four slots whatever the count.
      float numbers[4] = {};
      for (std::size_t i = 0; i < editor.Count(); ++i) numbers[i] = value[i].get<float>();
      const int count = static_cast<int>(editor.Count());
      const bool changed = editor.GetKind() == FieldEditor::Kind::Colour
                               ? ImGui::ColorEdit4(label.c_str(), numbers, ImGuiColorEditFlags_Float)
                               : ImGui::DragScalarN(label.c_str(), ImGuiDataType_Float, numbers, count, 0.01f);
      if (!changed) return false;
      // The whole array is sent back even when one number changed, as the field is written in one
      // piece.
      edited = nlohmann::json::array();
      for (int i = 0; i < count; ++i) edited.push_back(numbers[i]);
      return true;
    }
    case FieldEditor::Kind::Shown: ImGui::LabelText(label.c_str(), "%s", editor.ShownText().c_str()); return false;
  }
  return false;
}

// Each setter runs only while its own row is dragged, so merely showing an object never sends its
// rotation through Euler angles and back, which could shift it by rounding.
void BuildPlacement(Transform& transform) {
  glm::vec3 position = transform.LocalPosition();
  if (ImGui::DragFloat3("position", &position.x, 0.01f)) transform.SetLocalPosition(position);
  glm::vec3 degrees = EulerFromQuat(transform.LocalRotation());
  if (ImGui::DragFloat3("rotation (degrees)", &degrees.x, 0.5f)) transform.SetLocalRotation(QuatFromEuler(degrees));
  glm::vec3 scale = transform.LocalScale();
  if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) transform.SetLocalScale(scale);
}

}  // namespace

void ObjectPanel::Build(World& world, ObjectTree& tree, float treeHeight) {
  // The search comes before the reveal flag is taken, so a path entered now opens the tree in this
  // same frame.
  BuildSearch(world, tree);
  // Taking the flag clears it, so it is read once here and handed to every node; asking per node
  // would answer true to the first alone.
  const bool reveal = tree.TakeReveal();
  if (ImGui::BeginChild("tree", ImVec2(0.0f, treeHeight), true)) {
    for (const ObjectTree::SceneRoots& scene : ObjectTree::Scenes(world)) {
      ImGui::TextColored(kQuietColour, "scene %s", scene.scene.c_str());
      for (GameObject* root : scene.roots) BuildNode(*root, tree, reveal);
    }
  }
  // Outside the if on purpose: ImGui wants EndChild after BeginChild whatever that returned.
  ImGui::EndChild();
  if (GameObject* selected = tree.Selected()) {
    BuildSelected(world, *selected);
  } else {
    ImGui::TextColored(kQuietColour, "Select an object in the tree to see its components.");
  }
}

void ObjectPanel::BuildSearch(const World& world, ObjectTree& tree) {
  const bool go = ImGui::InputTextWithHint("##path", "name or path, then Enter", &search_,
                                           ImGuiInputTextFlags_EnterReturnsTrue);
  // Enter in an empty box does nothing, so the selection and the last fault both stay. A path that
  // is found clears the fault.
  if (go && !search_.empty()) {
    searchFault_ = tree.SelectPath(world, search_) ? std::string() : "no active object '" + search_ + "'";
  }
  if (!searchFault_.empty()) ImGui::TextColored(kFaultColour, "%s", searchFault_.c_str());
}

// Draws one row and recurses into the children only while it is open, so a folded branch costs no
// more than its top row.
void ObjectPanel::BuildNode(GameObject& object, ObjectTree& tree, bool reveal) {
  const Transform& transform = object.GetTransform();
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  // A leaf has no arrow but still counts as open to ImGui, so it too reaches TreePop below.
  if (transform.Children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (tree.Selected() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  const bool leadsThere = reveal && tree.LeadsToSelection(object);
  // Must come before the row it opens. Only ancestors are forced open: a path to Root/Arm/Hand
  // opens Root and Arm, and leaves Hand folded as it was.
  if (leadsThere && tree.Selected() != &object) ImGui::SetNextItemOpen(true);
  if (!object.ActiveInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kQuietColour);
  const bool open = ImGui::TreeNodeEx(&object, flags, "%s", ObjectTree::Label(object).c_str());
  // Repeats the test made before the row, since each push needs its pop; nothing between the two
  // switches the object.
  if (!object.ActiveInHierarchy()) ImGui::PopStyleColor();
  // These queries mean the row just drawn, so they must stay ahead of the children. A click on the
  // arrow folds or unfolds without selecting.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) tree.Select(&object);
  if (leadsThere && tree.Selected() == &object) ImGui::SetScrollHereY();
  if (!open) return;
  for (Transform* child : transform.Children()) BuildNode(child->GetGameObject(), tree, reveal);
  // Only an open node may be popped, hence the early return above.
  ImGui::TreePop();
}

void ObjectPanel::BuildSelected(World& world, GameObject& object) {
  // Labels such as "position" are the same for every object; the address in the ID keeps a
  // half-made edit from carrying over to the next object selected.
  ImGui::PushID(&object);
  ImGui::TextUnformatted(object.GetTransform().Path().c_str());
  // The object's own switch, so it can be ticked while the tree shows the row grey because a
  // parent is off.
  bool active = object.ActiveSelf();
  if (ImGui::Checkbox("active", &active)) object.SetActive(active);
  ImGui::SameLine();
  ImGui::TextColored(kQuietColour, "tag %s  layer %d", object.Tag().c_str(), object.Layer());
  BuildPlacement(object.GetTransform());
  // Drawn before the fields, so a fault from an edit made this frame appears on the next.
  if (!fault_.empty()) ImGui::TextColored(kFaultColour, "%s", fault_.c_str());
  for (Component* component : object.Components()) BuildComponent(world, *component);
  ImGui::PopID();
}

void ObjectPanel::BuildComponent(World& world, Component& component) {
  // Keeps two components of the same type on one object apart, as their headers and fields have
  // equal labels.
  ImGui::PushID(&component);
  const bool open = ImGui::CollapsingHeader(component.Type().Name().c_str(), ImGuiTreeNodeFlags_DefaultOpen);
  if (open) {
    bool enabled = component.Enabled();
    if (ImGui::Checkbox("enabled", &enabled)) component.SetEnabled(enabled);
    for (const FieldInfo& field : component.Type().Fields()) BuildField(world, component, field);
    BuildOperations(world, component);
  }
  ImGui::PopID();
}

void ObjectPanel::BuildOperations(World& world, Component& component) {
  // Called as a button's click calls them; a component that is not running
  // would start routines that cannot run.
  ImGui::BeginDisabled(!component.IsActiveAndEnabled());
  const ImGuiStyle& style = ImGui::GetStyle();
  // The content region is relative to the window and item rectangles are in screen coordinates, so
  // the window's position is added before they are compared.
  const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
  bool first = true;
  for (const OperationInfo& operation : component.Type().Operations()) {
    // The call below passes no argument, so operations that take one get no button.
    if (operation.parameter != OperationInfo::Parameter::None) continue;
    const float width = ImGui::CalcTextSize(operation.name.c_str()).x + style.FramePadding.x * 2.0f;
    // Wraps the buttons by working out the next one's width beforehand. With the right edge at
    // 400, the last button ending at 300 and spacing 8, a width of 80 ends at 388 and stays on the
    // line; 100 would end at 408 and starts a new one. The first button has no button before it to
    // measure from.
    if (!first && ImGui::GetItemRectMax().x + style.ItemSpacing.x + width < right) ImGui::SameLine();
    if (ImGui::SmallButton(operation.name.c_str())) world.Call(component, operation.name);
    first = false;
  }
  ImGui::EndDisabled();
}

void ObjectPanel::BuildField(World& world, Component& component, const FieldInfo& field) {
  const FieldEditor editor(component, field);
  nlohmann::json edited;
  // Each edit replaces the text of the one before, so a fault stays until another field is edited.
  if (Control(editor, LabelOf(field), edited)) fault_ = FieldEditor::Write(world, component, field, edited);
  // Asks about the last item drawn, so nothing may be drawn between the control and this line.
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("expects %s", field.Expected().c_str());
}

}  // namespace platform
