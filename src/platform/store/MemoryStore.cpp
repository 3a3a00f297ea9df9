/*
 * Keeps typed entries in one ordered map. Setters go through Set and typed getters through Find,
 * so the kind last written decides which getter sees a key: after SetInt("a", 3), GetFloat("a",
 * 1.5f) gives 1.5.
 */
#include "platform/store/MemoryStore.h"

#include <utility>

namespace platform {

template <class T>
const T* MemoryStore::Find(std::string_view key) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  // A kind mismatch gives null here rather than an exception. The pointer refers into the map, so
  // it must not be kept across a Set of the same key.
  return std::get_if<T>(&found->second);
}

void MemoryStore::Set(std::string_view key, Value value) {
  const auto found = entries_.find(key);
  if (found == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    // Assigning the whole variant lets the kind change with the value.
    found->second = std::move(value);
  }
}

int MemoryStore::GetInt(std::string_view key, int missing) const {
  const int* value = Find<int>(key);
  return value ? *value : missing;
}

float MemoryStore::GetFloat(std::string_view key, float missing) const {
  const float* value = Find<float>(key);
  return value ? *value : missing;
}

std::string MemoryStore::GetString(std::string_view key, std::string_view missing) const {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(missing);
}

bool MemoryStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void MemoryStore::SetInt(std::string_view key, int value) { Set(key, value); }

void MemoryStore::SetFloat(std::string_view key, float value) { Set(key, value); }

// Copies the text, so the caller's buffer need not outlive the call.
void MemoryStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

std::vector<StoreEntry> MemoryStore::Entries() const {
  std::vector<StoreEntry> entries;
  entries.reserve(entries_.size());
  for (const auto& [key, value] : entries_) entries.push_back(StoreEntry{key, value});
  return entries;
}

}  // namespace platform
