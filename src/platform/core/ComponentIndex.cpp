/*
 * Keeps each component in a group for its exact class, and lets each query remember which groups
 * it matches. The slot stored in the component makes removal constant-time and also marks whether
 * it is indexed.
 */
#include "platform/core/ComponentIndex.h"

#include "platform/core/Component.h"

namespace platform {

void ComponentIndex::Add(Component& component) {
  if (component.indexSlot_ != Component::kNotIndexed) return;
  Group*& group = byClass_[typeid(component)];
  if (group == nullptr) group = groups_.emplace_back(std::make_unique<Group>()).get();
  component.indexSlot_ = group->members.size();
  group->members.push_back(&component);
  ++count_;
}

// Call this before destruction begins: inside the base destructor typeid would name Component, and
// the lookup would miss the group.
void ComponentIndex::Remove(Component& component) {
  if (component.indexSlot_ == Component::kNotIndexed) return;
  Members& members = byClass_.at(typeid(component))->members;
  // The last member takes the leaving one's place: groups keep no order.
  Component* last = members.back();
  members[component.indexSlot_] = last;
  last->indexSlot_ = component.indexSlot_;
  members.pop_back();
  component.indexSlot_ = Component::kNotIndexed;
  --count_;
}

const std::vector<const ComponentIndex::Members*>& ComponentIndex::Matching(std::type_index type,
                                                                            bool (*isA)(Component&)) const {
  Query& query = queries_[type];
  // Groups are only ever appended, so a repeated query takes in just those added since its last
  // run.
  for (; query.groupsSeen < groups_.size(); ++query.groupsSeen) {
    query.undecided.push_back(groups_[query.groupsSeen].get());
  }
  // An empty group stays undecided; any other is tested once and leaves the list.
  std::erase_if(query.undecided, [&query, isA](const Group* group) {
    if (group->members.empty()) return false;
    if (isA(*group->members.front())) query.matching.push_back(&group->members);
    return true;
  });
  return query.matching;
}

}  // namespace platform
