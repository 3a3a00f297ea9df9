#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace platform {

// A store that lives only as long as the object: the store tests and headless
// runs use when nothing should reach the disk. SqliteStore also keeps its
// entries in one, so both answer reads by the same rules.
class MemoryStore final : public KeyValueStore {
 public:
  [[nodiscard]] int GetInt(std::string_view key, int missing = 0) const override;
  [[nodiscard]] float GetFloat(std::string_view key, float missing = 0.0f) const override;
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view missing = {}) const override;
  [[nodiscard]] bool HasKey(std::string_view key) const override;

  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

  [[nodiscard]] std::vector<StoreEntry> Entries() const override;

 private:
  using Value = std::variant<int, float, std::string>;

  // Null when the key is missing or holds another kind.
  template <class T>
  [[nodiscard]] const T* Find(std::string_view key) const;
  void Set(std::string_view key, Value value);

  // Byte order of keys, the same order SQLite's default collation gives.
  std::map<std::string, Value, std::less<>> entries_;
};

}  // namespace platform
