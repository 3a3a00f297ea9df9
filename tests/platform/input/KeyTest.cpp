/*
 * Checks that a key's name leads back to the same key, and that wrong case or an empty name gives
 * none.
 */
#include "platform/input/Key.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(KeyTest, NamesRoundTrip) {
  for (const Key key : {Key::Escape, Key::Q, Key::F1, Key::Back}) {
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  EXPECT_EQ(KeyName(Key::Escape), "Escape");
  EXPECT_EQ(KeyFromName("escape"), std::nullopt);
  EXPECT_EQ(KeyFromName(""), std::nullopt);
}

}  // namespace
}  // namespace platform
