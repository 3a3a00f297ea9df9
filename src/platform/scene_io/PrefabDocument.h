#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// A parsed prefab file, {"object": {...}}: one object tree that scenes place
// and code copies.
struct PrefabDocument {
  std::string file;     // as shown in messages: "prefabs/target.json"
  nlohmann::json root;  // the value of "object"
};

}  // namespace platform
