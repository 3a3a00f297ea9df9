/*
 * Feeds JSON text and files to JsonFile and checks what comes back: a parsed value, or a LoadError
 * that names the file as the caller called it. Text goes through Parse, where faults are placed by
 * line and column; paths go through Read, which turns away what is missing or not a regular file.
 * Each failure test runs a table of cases and goes on past one that fails, so a single run shows
 * them together.
 */
#include "platform/scene_io/JsonFile.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/LoadError.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

using ::testing::HasSubstr;

TEST(JsonFileTest, EveryFaultOfTheTextIsALoadErrorWithTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Columns count from 1, and a number too large is placed at its first character: in {"a": 1e400}
  // that is the 7th. A syntax error is placed at the character that broke the text, so the second
  // opening brace of {} {} gives column 4.
  for (const Case& bad : {
           Case{R"({"a": 1e400})", "holds a number too large for a double at line 1, column 7 (1e400; a number must"},
           Case{"{\"a\": [1,\n  -1.8e308]}", "holds a number too large for a double at line 2, column 3 (-1.8e308"},
           Case{"[1, 2,\n 1e99999999999999999999]", "holds a number too large for a double at line 2"},
           Case{"{\"a\": [1,\n 2,]}", "is not valid JSON at line 2, column 4: syntax error while parsing value"},
           Case{"{\"a\": \"\xff\"}", "is not valid JSON at line 1, column 8: syntax error while parsing value - "
                                     "invalid string: ill-formed UTF-8 byte"},
           Case{"", "is not valid JSON at line 1, column 1"},
           Case{"{} {}", "is not valid JSON at line 1, column 4"},
       }) {
    try {
      (void)JsonFile::Parse(bad.text, "scenes/bad.json");
      ADD_FAILURE() << "parsed " << bad.text;
    } catch (const LoadError& error) {
      EXPECT_EQ(error.File(), "scenes/bad.json");
      // Faults in the text come before there is a document to point into, so the pointer stays
      // empty and the place is in the message.
      EXPECT_EQ(error.Pointer(), "");
      EXPECT_THAT(error.Problem(), HasSubstr(bad.problem)) << bad.text;
    }
  }
}

TEST(JsonFileTest, NestingIsReadToTheLimitAndRefusedBeyondIt) {
  const auto nested = [](std::size_t depth, const char* open, const char* inner, const char* close) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
  };
  EXPECT_NO_THROW((void)JsonFile::Parse(nested(JsonFile::kDepthLimit, "[", "1", "]"), "deep.json"));
  // The innermost value counts when it is an array or object: 127 objects around [] make 128
  // levels, while the 1 in the case before adds none.
  EXPECT_NO_THROW((void)JsonFile::Parse(nested(JsonFile::kDepthLimit - 1, "{\"a\":", "[]", "}"), "deep.json"));

  // The last text is left unclosed, so the depth has to be refused before the missing brackets are
  // noticed.
  for (const std::string& text : {nested(JsonFile::kDepthLimit + 1, "[", "", "]"),
                                  nested(JsonFile::kDepthLimit, "{\"a\":", "{}", "}"),
                                  nested(300000, "[", "", "]"), nested(300000, "[", "", "")}) {
    try {
      (void)JsonFile::Parse(text, "scenes/deep.json");
      ADD_FAILURE() << "parsed " << text.size() << " characters nested too deep";
    } catch (const LoadError& error) {
      EXPECT_STREQ(error.what(),
                   "scenes/deep.json: nests arrays and objects more than 128 levels deep, the most a file may");
    }
  }
}

TEST(JsonFileTest, NumbersUpToTheEdgeOfADoubleRead) {
  const nlohmann::json value = JsonFile::Parse("[1.7976931348623157e308, -1e-400, 18446744073709551615]", "edge.json");
  EXPECT_DOUBLE_EQ(value[0].get<double>(), 1.7976931348623157e308);
  EXPECT_EQ(value[1].get<double>(), 0.0) << "too small to tell from 0 is 0, not a fault";
  // This is 2^64 - 1, which a double would round to 2^64, so it has to be held as an unsigned
  // integer.
  EXPECT_EQ(value[2].get<std::uint64_t>(), 18446744073709551615U);
}

TEST(JsonFileTest, AFileThatCannotBeReadNamesItself) {
  const testsupport::TemporaryDirectory folder;
  const std::filesystem::path pipe = folder.Path() / "pipe.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    const char* problem;
  };
  // A named pipe that nothing writes to would block the open for ever.
  for (const Case& unreadable : {Case{folder.Path() / "missing.json", "cannot be opened for reading"},
                                 Case{pipe, "is not a regular file: expected a JSON file"},
                                 Case{"/dev/null", "is not a regular file: expected a JSON file"},
                                 Case{folder.Path(), "is not a regular file: expected a JSON file"}}) {
    try {
      (void)JsonFile::Read(unreadable.path, "scenes/unreadable.json");
      ADD_FAILURE() << "read " << unreadable.path;
    } catch (const LoadError& error) {
      EXPECT_EQ(error.what(), "scenes/unreadable.json: " + std::string(unreadable.problem)) << unreadable.path;
    }
  }
  EXPECT_EQ(JsonFile::Read(folder.Write("good.json", R"({"a": [1]})"), "good.json"),
            nlohmann::json::parse(R"({"a": [1]})"));
}

}  // namespace
}  // namespace platform
