// The typeface labels are drawn with: a file that is not a font is refused
// with a message that says so.

#include "platform/render/gl/Font.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/render/RenderError.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

TEST(FontTest, AFileThatIsNoFontIsAClearError) {
  const testsupport::TemporaryDirectory folder;
  const auto file = folder.Write("fonts/DejaVuSans-Bold.ttf", "not a font");
  try {
    Font font(file);
    FAIL() << "a text file was read as a font";
  } catch (const RenderError& error) {
    EXPECT_NE(std::string(error.what()).find("cannot be read as a TrueType font"), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
