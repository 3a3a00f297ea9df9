// `sniper --screenshot FILE --at S`: a PNG of one frame of a real run, with no
// display, and the run's answer when it cannot be written.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/TemporaryDirectory.h"

namespace app {
namespace {

class ScreenshotRunTest : public testing::Test {
 protected:
  ScreenshotRunTest() {
    folder_.Write("assets/scenes/shot.json", R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "clearColor": [0, 0, 0.25]}]},
      {"name": "Box", "components": [{"type": "MeshRenderer", "mesh": "box", "materials": ["pure_red"]}]}
    ]})");
    folder_.Write("assets/materials/pure_red.json", R"({"shader": "flat", "color": [1, 0, 0]})");
  }

  // The exit status of the program run headless on the test's scene.
  [[nodiscard]] int RunSniper(const std::string& arguments) const {
    const std::filesystem::path& root = folder_.Path();
    std::ostringstream command;
    command << SNIPER_BINARY << " --headless --seed 1 --scene shot --data-dir '" << (root / "data").string()
            << "' --assets '" << (root / "assets").string() << "' " << arguments << " 2>'"
            << (root / "err.txt").string() << "'";
    const int status = std::system(command.str().c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  testsupport::TemporaryDirectory folder_;
};

TEST_F(ScreenshotRunTest, WritesTheFrameAtTheTimeAskedAsAFullSizePngTheRightWayUp) {
  const std::filesystem::path file = folder_.Path() / "frame.png";
  ASSERT_EQ(RunSniper("--screenshot '" + file.string() + "' --at 0.25"), 0);
  int width = 0;
  int height = 0;
  int channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
  EXPECT_EQ(width, 1080);
  EXPECT_EQ(height, 1920);
  const auto at = [&](int x, int row) { return pixels + (static_cast<std::size_t>(row) * 1080 + static_cast<std::size_t>(x)) * 4; };
  EXPECT_GT(at(540, 960)[0], 128);  // the red box in the middle
  EXPECT_LT(at(540, 960)[1], 30);
  EXPECT_GT(at(10, 10)[2], 50);  // the clear colour in a corner
  stbi_image_free(pixels);
}

TEST_F(ScreenshotRunTest, AShotThatCannotBeTakenIsAClearFailure) {
  struct Case {
    std::string arguments;
    int status;
    std::string message;
  };
  const std::string file = (folder_.Path() / "frame.png").string();
  // A folder where the PNG should go can't be opened for writing, even by root.
  const std::filesystem::path folderInTheWay = folder_.Path() / "taken.png";
  std::filesystem::create_directory(folderInTheWay);
  for (const Case& failing : {Case{"--screenshot '" + folderInTheWay.string() + "'", 2, "the PNG cannot be written"},
                              Case{"--frames 3 --screenshot '" + file + "' --at 5", 1, "before --at 5 s"}}) {
    EXPECT_EQ(RunSniper(failing.arguments), failing.status) << failing.arguments;
    std::ifstream errors(folder_.Path() / "err.txt");
    const std::string text((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(failing.message), std::string::npos) << text;
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace app
