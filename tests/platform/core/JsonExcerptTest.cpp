/*
 * Checks the short text JsonExcerpt::Of gives for a JSON value: a short value comes back as its
 * whole dump, and a longer one as its first 57 bytes and "...", which makes the 60 of kLongest.
 */
#include "platform/core/JsonExcerpt.h"

#include <string>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(JsonExcerptTest, AShortValueReadsAsItsJsonText) {
  // The expected text is the parsed value dumped again, because nlohmann::json sorts object keys:
  // the object here prints "component" before "ref".
  for (const char* text : {R"("two")", "3", "-1.5", "null", "[]", R"({"ref":"Level/Camera","component":"Camera"})",
                           R"([1,[2,{"a":true}]])"}) {
    EXPECT_EQ(JsonExcerpt::Of(nlohmann::json::parse(text)), nlohmann::json::parse(text).dump()) << text;
  }
}

TEST(JsonExcerptTest, ALongOrDeepValueIsCutAfterItsFirstCharacters) {
  nlohmann::json numbers = nlohmann::json::array();
  for (int i = 0; i < 100000; ++i) numbers.push_back(i);
  nlohmann::json deep = nlohmann::json::array();
  for (int i = 0; i < 200000; ++i) {
    nlohmann::json outer = nlohmann::json::array();
    // Moving each level into the next keeps the build from copying the whole nest every round.
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  const nlohmann::json object = {{"objects", numbers}};
  const nlohmann::json text = std::string(5000, 'x');
  struct Case {
    const char* name;
    const nlohmann::json& value;  // not a copy: copying the deep one would recurse as deep as it nests
    std::string excerpt;
  };
  // In the object case {"objects":[ takes 12 bytes, 0 to 9 with commas 20, 10 to 17 with commas 24
  // and the cut-off "1" one more, 57 in all.
  for (const Case& cut : {
           Case{"a long list", numbers, "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,..."},
           Case{"a long object", object, R"({"objects":[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,1...)"},
           Case{"a long string", text, "\"" + std::string(56, 'x') + "..."},
           Case{"a value nested deeper than any stack", deep, std::string(57, '[') + "..."},
       }) {
    EXPECT_EQ(JsonExcerpt::Of(cut.value), cut.excerpt) << cut.name;
    EXPECT_EQ(JsonExcerpt::Of(cut.value).size(), JsonExcerpt::kLongest) << cut.name;
  }
}

TEST(JsonExcerptTest, TheCutFallsBetweenCharactersAndTextThatIsNotUtf8IsShownReplaced) {
  std::string accents;
  for (int i = 0; i < 40; ++i) accents += "\u00e9";
  const std::string cut = JsonExcerpt::Of(accents);
  // The quote takes one byte and each accent two, so 28 of the 40 accents fill the 57 bytes.
  EXPECT_EQ(cut, "\"" + accents.substr(0, 56) + "...");
  // dump() throws on invalid UTF-8, so half a character at the cut would fail here.
  EXPECT_NO_THROW((void)nlohmann::json(cut).dump()) << "whole characters only";

  // The byte ff never occurs in UTF-8; it comes out as U+FFFD, the three bytes ef bf bd.
  EXPECT_EQ(JsonExcerpt::Of(std::string("a\xff")), "\"a\xef\xbf\xbd\"");
}

}  // namespace
}  // namespace platform
