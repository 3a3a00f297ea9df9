#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace platform {

// Owns every scene object and component of a world. Handles look objects up here
// by slot and generation; removing an object frees it and bumps its slot's
// generation, so every handle to it reads as empty from then on.
class ObjectTable {
 public:
  // What a handle keeps of its table. A handle can outlive the whole world (a
  // static field, a local declared before its world), so it does not point at
  // the table but shares a small record that names it with the table and the
  // table's other handles. The table empties the record when it goes and the
  // last link frees it, so such a handle finds no table instead of reading
  // freed memory. The count is a plain integer rather than std::shared_ptr's
  // atomic one: handles are copied all through every frame, and the engine
  // runs on one thread.
  class Link {
   public:
    Link() noexcept = default;
    Link(const Link& other) noexcept : record_(other.record_) {
      if (record_ != nullptr) ++record_->links;
    }
    Link(Link&& other) noexcept : record_(std::exchange(other.record_, nullptr)) {}
    Link& operator=(Link other) noexcept {
      std::swap(record_, other.record_);
      return *this;
    }
    ~Link() {
      if (record_ != nullptr && --record_->links == 0) Free(record_);
    }

    [[nodiscard]] explicit operator bool() const noexcept { return record_ != nullptr; }
    // Null once the table has gone; only for a link that is not empty.
    [[nodiscard]] const ObjectTable* Table() const noexcept { return record_->table; }
    [[nodiscard]] bool operator==(const Link& other) const noexcept { return record_ == other.record_; }

   private:
    friend class ObjectTable;
    struct Record {
      const ObjectTable* table;
      std::size_t links;
    };
    explicit Link(Record* record) noexcept : record_(record) {}
    // Out of line: the last link is rarely let go, and g++ 12 cannot see
    // that an inlined delete is only reached by the last one.
    static void Free(Record* record) noexcept;

    Record* record_ = nullptr;
  };

  explicit ObjectTable(World& world) : world_(world), link_(new Link::Record{this, 1}) {}
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  // For a handle to one of this table's objects.
  [[nodiscard]] Link ShareLink() const noexcept { return link_; }

  template <class T>
  T& Add(std::unique_ptr<T> object) {
    T& added = *object;
    Insert(std::move(object));
    return added;
  }

  [[nodiscard]] Object* Resolve(ObjectId id) const noexcept {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
  }

  void Remove(ObjectId id);

  [[nodiscard]] std::size_t Count() const noexcept { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 1;
  };

  void Insert(std::unique_ptr<Object> object);

  World& world_;
  Link link_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace platform
