/*
 * Runs the store command's get, set and dump against a temporary data directory and checks the
 * exit status and the exact text on both streams. Each call goes through the fixture's Run, which
 * gathers the status and the output into a Result. The store file is the only state that passes
 * from one call to the next, so a set followed by a get or dump also proves the value was saved.
 * Status 0 means success, 1 a missing key or a store that cannot be used, and 2 an argument that
 * was refused. Several tests also check that a refused or read-only command leaves no file behind.
 */
#include "app/StoreCommand.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/store/SqliteStore.h"
#include "support/TemporaryDirectory.h"

namespace app {
namespace {

using Action = StoreCommand::Action;
using ::testing::HasSubstr;
using ::testing::Not;

class StoreCommandTest : public testing::Test {
 protected:
  struct Result {
    int status;
    std::string out;
    std::string err;
  };

  // Shorthand for a command on the test's own directory. Dump needs none of the three texts and
  // get only the key, so they default to empty.
  Result Run(Action action, std::string key = {}, std::string kind = {}, std::string value = {}) {
    return Run(StoreCommand{action, std::move(key), std::move(kind), std::move(value), directory_.Path()});
  }
  // Takes the whole command, for the tests that need another data directory. Fresh streams on each
  // call keep one command's output out of the next result.
  Result Run(const StoreCommand& command) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunStoreCommand(command, log_, out, err);
    return Result{status, out.str(), err.str()};
  }

  testsupport::TemporaryDirectory directory_;
  // Captures the log and keeps it off standard error, so a test can require that a command logged
  // nothing, or that it logged a certain line.
  platform::Log log_{platform::Log::Options{.toStandardError = false, .capture = true}};
};

TEST_F(StoreCommandTest, SetThenGetAndDumpShowEachKind) {
  EXPECT_EQ(Run(Action::Set, "volume", "float", "0.1").status, 0);
  EXPECT_EQ(Run(Action::Set, "name", "string", "Ann Lee").status, 0);
  EXPECT_EQ(Run(Action::Set, "coins", "int", "-250").status, 0);
  // Overwrites the -250 set just before, so the get and the dump below must show 300 and a single
  // entry for coins.
  EXPECT_EQ(Run(Action::Set, "coins", "int", "300").status, 0);

  const Result coins = Run(Action::Get, "coins");
  EXPECT_EQ(coins.status, 0);
  EXPECT_EQ(coins.out, "300\n");
  EXPECT_EQ(Run(Action::Get, "volume").out, "0.1\n");
  EXPECT_EQ(Run(Action::Get, "name").out, "Ann Lee\n");

  const Result dump = Run(Action::Dump);
  EXPECT_EQ(dump.status, 0);
  // Entries come out ordered by key, not in the order they were set. The float is shown as 0.1:
  // widened to double first, the stored value would print as 0.10000000149011612.
  EXPECT_EQ(dump.out, R"({"coins":{"kind":"int","value":300},"name":{"kind":"string","value":"Ann Lee"},)"
                      R"("volume":{"kind":"float","value":0.1}})"
                      "\n");
  EXPECT_EQ(dump.err, "");
  EXPECT_TRUE(log_.CapturedLines().empty());
}

// Opens the same directory with the store class directly, so the command cannot hide a mistake
// that its own set and get share.
TEST_F(StoreCommandTest, WhatSetWritesIsWhatTheGameReads) {
  ASSERT_EQ(Run(Action::Set, "best", "float", "1e-3").status, 0);
  ASSERT_EQ(Run(Action::Set, "owned", "string", "").status, 0);
  const platform::SqliteStore store(directory_.Path(), log_);
  EXPECT_EQ(store.GetFloat("best"), 1e-3f);
  EXPECT_TRUE(store.HasKey("owned"));
  // The fallback differs from what was stored, so a key holding empty text cannot be mistaken for
  // an absent one.
  EXPECT_EQ(store.GetString("owned", "missing"), "");
}

TEST_F(StoreCommandTest, DumpOfAnEmptyStoreIsAnEmptyObject) {
  const Result dump = Run(Action::Dump);
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out, "{}\n");
}

TEST_F(StoreCommandTest, GetOfAMissingKeyFailsNamingKeyAndFile) {
  const Result result = Run(Action::Get, "coins");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "store get coins: no such key in " + (directory_.Path() / "store.sqlite").string() + "\n");
}

// Kinds are matched exactly, including case. The value is a good int, so the kind alone causes the
// refusal, and it comes before the store file is made.
TEST_F(StoreCommandTest, SetOfAnUnknownKindIsRefused) {
  for (const char* kind : {"bool", "Int", ""}) {
    const Result result = Run(Action::Set, "coins", kind, "1");
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.err,
              std::string("store set coins: kind \"") + kind + "\" is unknown: expected int, float or string\n");
  }
  EXPECT_FALSE(std::filesystem::exists(directory_.Path() / "store.sqlite"));
}

struct BadValue {
  const char* kind;
  const char* value;
};

// GoogleTest finds this by the argument's namespace and uses it to show a failing case as its kind
// and quoted value, not as raw bytes.
void PrintTo(const BadValue& bad, std::ostream* out) { *out << bad.kind << " \"" << bad.value << '"'; }

class StoreCommandBadValueTest : public StoreCommandTest, public testing::WithParamInterface<BadValue> {};

TEST_P(StoreCommandBadValueTest, IsRefusedWithWhatWasExpectedAndNothingWritten) {
  const BadValue& bad = GetParam();
  // The expected wording depends on the kind alone, so every bad int must give one message and
  // every bad float the other, whatever is wrong with the text.
  const std::string expected =
      std::string(bad.kind) == "int"
          ? "is not an int: expected a whole decimal number from -2147483648 to 2147483647"
          : "is not a float: expected a finite decimal number within float range, such as 0.5 or 1e-3";

  const Result result = Run(Action::Set, "coins", bad.kind, bad.value);

  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err, "store set coins: value \"" + std::string(bad.value) + "\" " + expected + "\n");
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(std::filesystem::exists(directory_.Path() / "store.sqlite"));
}

// Many rows are texts that the C conversion functions would take in whole or in part: leading
// space, a plus sign, trailing letters, hex, inf and nan. The others step just outside the range,
// such as 2147483648, one above the largest int, and 1e39, above the largest float of about
// 3.4e38.
INSTANTIATE_TEST_SUITE_P(StoreCommand, StoreCommandBadValueTest,
                         testing::Values(BadValue{"int", ""}, BadValue{"int", "abc"}, BadValue{"int", "1.5"},
                                         BadValue{"int", "12abc"}, BadValue{"int", " 12"}, BadValue{"int", "+12"},
                                         BadValue{"int", "2147483648"}, BadValue{"int", "-2147483649"},
                                         BadValue{"int", "0x10"}, BadValue{"float", ""}, BadValue{"float", "half"},
                                         BadValue{"float", "1.5f"}, BadValue{"float", "inf"}, BadValue{"float", "nan"},
                                         BadValue{"float", "1e39"}, BadValue{"float", "0.5 "}));

// The exact ends of both ranges, the counterpart of the refused values one step beyond. The
// largest float must also come back with all its digits, although the exponent is printed with a
// plus sign.
TEST_F(StoreCommandTest, ExtremeButValidNumbersAreAccepted) {
  ASSERT_EQ(Run(Action::Set, "low", "int", "-2147483648").status, 0);
  ASSERT_EQ(Run(Action::Set, "high", "int", "2147483647").status, 0);
  ASSERT_EQ(Run(Action::Set, "big", "float", "3.4028235e38").status, 0);
  EXPECT_EQ(Run(Action::Get, "low").out, "-2147483648\n");
  EXPECT_EQ(Run(Action::Get, "high").out, "2147483647\n");
  EXPECT_EQ(Run(Action::Get, "big").out, "3.4028235e+38\n");
}

TEST_F(StoreCommandTest, SetRefusesTextThatIsNotUtf8AndTakesAnyThatIs) {
  struct Case {
    std::string key;
    std::string value;
    const char* problem;
  };
  // Three ways to break UTF-8: a lead byte with nothing after it, a two-byte character cut in
  // half, and 0xFF, which never occurs in UTF-8. A bad value is reported under its key, but a bad
  // key is not repeated in the message.
  for (const Case& bad : {Case{"name", "Zo\xeb", "store set name: value is not valid UTF-8 text: expected text"},
                          Case{"name", "\xc3", "store set name: value is not valid UTF-8 text"},
                          Case{"na\xffme", "Ann", "store set: the key is not valid UTF-8 text: expected a key"}}) {
    const Result result = Run(Action::Set, bad.key, "string", bad.value);
    EXPECT_EQ(result.status, 2) << bad.problem;
    EXPECT_THAT(result.err, HasSubstr(bad.problem));
  }
  EXPECT_FALSE(std::filesystem::exists(directory_.Path() / "store.sqlite"));

  ASSERT_EQ(Run(Action::Set, "n\u00e4me", "string", "Zo\u00eb \u2713").status, 0);
  EXPECT_EQ(Run(Action::Dump).out, "{\"n\u00e4me\":{\"kind\":\"string\",\"value\":\"Zo\u00eb \u2713\"}}\n");
}

// A store written by an older build, or damaged, may hold such text already.
TEST_F(StoreCommandTest, DumpShowsTextThatIsNotUtf8WithReplacementCharactersAndSaysWhich) {
  {
    // Written through the store class because the set command refuses such text. The inner block
    // closes this store before dump opens the file.
    platform::SqliteStore store(directory_.Path(), log_);
    store.SetString("name", "Zo\xeb");
    store.SetInt("co\xffins", 3);
    store.SetString("owned", "1,0");
  }
  const Result dump = Run(Action::Dump);
  EXPECT_EQ(dump.status, 0);
  // The parser rejects invalid UTF-8, so getting past this line already shows that the dump's
  // output is well formed.
  const nlohmann::json shown = nlohmann::json::parse(dump.out);
  // The single bad byte becomes a single replacement character and the text around it is kept.
  EXPECT_EQ(shown["name"]["value"], "Zo\ufffd");
  EXPECT_EQ(shown["co\ufffdins"]["value"], 3);
  EXPECT_EQ(shown["owned"]["value"], "1,0");
  EXPECT_THAT(dump.err,
              HasSubstr("store dump: entry \"name\" is not valid UTF-8 text; its bad bytes are shown as U+FFFD"));
  EXPECT_THAT(dump.err, HasSubstr("store dump: entry \"co\ufffdins\" is not valid UTF-8 text"));
  EXPECT_THAT(dump.err, Not(HasSubstr("owned")));
}

TEST_F(StoreCommandTest, AStoreThatCannotBeOpenedFailsEveryAction) {
  // A plain file stands where a parent directory is needed, so the path below it can be neither
  // found nor created.
  const std::filesystem::path blocker = directory_.Path() / "file";
  std::ofstream(blocker) << "a file where the data directory should be";
  const std::string opened = "store: " + (blocker / "game" / "store.sqlite").string() +
                             " could not be opened (the log line above says why)";
  const std::string none = "store: there is no store in " + (blocker / "game").string() +
                           ": the data directory is not there (nothing was made)";
  // The messages differ because only set tries to make the directory. Dump and get stop at finding
  // it absent, so the log line about creating it can come from set alone.
  for (const auto& [action, message] : {std::pair{Action::Dump, none}, std::pair{Action::Get, none},
                                        std::pair{Action::Set, opened}}) {
    const Result result = Run(StoreCommand{action, "coins", "int", "3", blocker / "game"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_THAT(result.err, HasSubstr(message));
  }
  EXPECT_TRUE(log_.Captured("cannot create the data directory"));
}

TEST_F(StoreCommandTest, DumpAndGetMakeNoFolderAndNoStore) {
  const std::filesystem::path missing = directory_.Path() / "missing" / "game";
  const std::string none =
      "store: there is no store in " + missing.string() + ": the data directory is not there (nothing was made)\n";
  struct Case {
    Action action;
    std::filesystem::path data;
    int status;
    std::string out;
    std::string err;
  };
  // A missing directory is an error for both reads. A directory without a store reads as an empty
  // one: dump succeeds with an empty object, while get fails because the key is not there.
  for (const Case& read : {
           Case{Action::Dump, missing, 1, "", none},
           Case{Action::Get, missing, 1, "", none},
           Case{Action::Dump, directory_.Path(), 0, "{}\n", ""},
           Case{Action::Get, directory_.Path(), 1, "",
                "store get coins: no such key in " + (directory_.Path() / "store.sqlite").string() + "\n"},
       }) {
    const Result result = Run(StoreCommand{read.action, "coins", "", "", read.data});
    EXPECT_EQ(result.status, read.status) << read.data;
    EXPECT_EQ(result.out, read.out) << read.data;
    EXPECT_EQ(result.err, read.err) << read.data;
  }
  // Checked after all four reads, so none of them may have left a directory or a store file.
  EXPECT_FALSE(std::filesystem::exists(directory_.Path() / "missing"));
  EXPECT_FALSE(std::filesystem::exists(directory_.Path() / "store.sqlite"));
  EXPECT_TRUE(log_.CapturedLines().empty());
}

}  // namespace
}  // namespace app
