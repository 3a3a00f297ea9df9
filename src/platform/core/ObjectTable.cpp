#include "platform/core/ObjectTable.h"

#include <cassert>

namespace platform {

void ObjectTable::Link::Free(Record* record) noexcept { delete record; }

ObjectTable::~ObjectTable() {
  // The world has taken its objects down by now. Any still here go first,
  // while handles to them and to each other resolve; only then does every
  // handle find the table gone.
  for (Slot& slot : slots_) slot.object.reset();
  link_.record_->table = nullptr;
}

void ObjectTable::Insert(std::unique_ptr<Object> object) {
  std::uint32_t index;
  if (free_.empty()) {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Slot& slot = slots_[index];
  object->id_ = ObjectId{index, slot.generation};
  object->world_ = &world_;
  object->table_ = this;
  slot.object = std::move(object);
}

void ObjectTable::Remove(ObjectId id) {
  assert(Resolve(id) != nullptr && "ObjectTable::Remove: the object is already gone");
  Slot& slot = slots_[id.index];
  // Free the object before the slot is reusable: its destructor may still ask
  // the table about its own handle.
  std::unique_ptr<Object> doomed = std::move(slot.object);
  doomed.reset();
  ++slot.generation;
  if (slot.generation == 0) slot.generation = 1;
  free_.push_back(id.index);
}

}  // namespace platform
