/*
 * Extends a JSON pointer by one object key, escaping each character once, so the key "~1" becomes
 * "~01".
 */
#include "platform/scene_io/JsonPointer.h"

namespace platform {

std::string JsonPointer::Below(const std::string& pointer, std::string_view key) {
  std::string escaped;
  for (const char c : key) {
    if (c == '~') {
      escaped += "~0";
    } else if (c == '/') {
      escaped += "~1";
    } else {
      escaped += c;
    }
  }
  return pointer + "/" + escaped;
}

}  // namespace platform
