#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The kind an entry was last written with. Each key holds exactly one kind:
// writing another kind replaces the entry, and reading with the wrong kind
// gives the caller's default, as for a missing entry.
enum class StoreKind { Int, Float, String };

[[nodiscard]] std::string_view StoreKindName(StoreKind kind) noexcept;
[[nodiscard]] std::optional<StoreKind> StoreKindFromName(std::string_view name) noexcept;

struct StoreEntry {
  std::string key;
  std::variant<int, float, std::string> value;

  [[nodiscard]] StoreKind Kind() const noexcept { return static_cast<StoreKind>(value.index()); }
};

// The persistent key-value store the game keeps its progress in: flat named
// entries, read with a default, written at once. A setter returns only when the
// value is durable; reads never fail.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  [[nodiscard]] virtual int GetInt(std::string_view key, int missing = 0) const = 0;
  [[nodiscard]] virtual float GetFloat(std::string_view key, float missing = 0.0f) const = 0;
  [[nodiscard]] virtual std::string GetString(std::string_view key, std::string_view missing = {}) const = 0;
  [[nodiscard]] virtual bool HasKey(std::string_view key) const = 0;

  virtual void SetInt(std::string_view key, int value) = 0;
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;

  // Every entry, ordered by key.
  [[nodiscard]] virtual std::vector<StoreEntry> Entries() const = 0;
};

}  // namespace platform
