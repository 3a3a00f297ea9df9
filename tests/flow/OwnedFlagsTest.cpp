// The owned-flags text the shops keep in the store.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "flow/OwnedFlags.h"
#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"

namespace {

// Exercises OwnedFlags against an in-memory store: Read turns a text such as "1:1:0" into integer
// slots, and Write and Text turn slots back into a text. No world is needed, and the log captures
// its lines so a test can check both that a complaint was made and that none was.
class OwnedFlagsTest : public testing::Test {
 protected:
  platform::Log log_{platform::Log::Options{.toStandardError = false, .capture = true}};
  platform::MemoryStore store_;
};

TEST_F(OwnedFlagsTest, AMissingEntryIsWrittenWithTheInitialTextAndRead) {
  // Two slots more than the initial text has flags, so the last two show that uncovered slots keep
  // their 0.
  std::vector<int> slots(12, 0);
  OwnedFlags::Read(store_, log_, "own", "1:0:0:0:0:0:0:0:0:0", slots);
  EXPECT_EQ(store_.GetString("own"), "1:0:0:0:0:0:0:0:0:0");
  EXPECT_EQ(slots, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(log_.CapturedLines().empty());
}

TEST_F(OwnedFlagsTest, ASavedTextIsReadAndSlotsItDoesNotCoverKeepTheirValues) {
  store_.SetString("ownBonus", "1:1:0");
  // Filled with ones so that a kept value can be told from a zero read from the text: "1:1:0"
  // changes only the third slot.
  std::vector<int> slots(6, 1);
  OwnedFlags::Read(store_, log_, "ownBonus", "1:0:0:0:0:0", slots);
  EXPECT_EQ(slots, (std::vector<int>{1, 1, 0, 1, 1, 1}));
  EXPECT_EQ(store_.GetString("ownBonus"), "1:1:0") << "an entry that exists is not rewritten";
}

TEST_F(OwnedFlagsTest, APurchaseRebuildsTheTextOverEveryItem) {
  std::vector<int> slots(12, 0);
  OwnedFlags::Read(store_, log_, "own", "1:0:0:0:0:0:0:0:0:0", slots);
  slots[1] = 1;
  // The count, not the vector's size, sets the length: 11 of the 12 slots are written, one more
  // than the ten flags stored before.
  OwnedFlags::Write(store_, "own", slots, 11);
  EXPECT_EQ(store_.GetString("own"), "1:1:0:0:0:0:0:0:0:0:0");

  std::vector<int> masks{1, 0, 0, 0};
  masks[2] = 1;
  EXPECT_EQ(OwnedFlags::Text(masks, 4), "1:0:1:0");
  EXPECT_EQ(OwnedFlags::Text({1}, 1), "1");
}

TEST_F(OwnedFlagsTest, AnUnreadableTextKeepsTheDefaultsOfItsBadPiecesAndSaysSo) {
  struct Case {
    const char* stored;
    std::vector<int> expected;
  };
  // Each piece is judged alone. The x, the empty piece, 0.5 and the 1 followed by a space leave
  // their slots at the default, while -1 is a whole number and is taken. Pieces beyond the fourth
  // have no slot and are dropped.
  const Case cases[] = {
      {"1:x:1:0", {1, 0, 1, 0}}, {"1:1:1:1:1:1", {1, 1, 1, 1}},  {"1::1", {1, 0, 1, 0}},
      {"", {1, 0, 0, 0}},        {"1:0.5:-1:1 ", {1, 0, -1, 0}},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a complaint about an earlier text cannot satisfy the check below.
    log_.ClearCaptured();
    store_.SetString("ownMask", c.stored);
    std::vector<int> slots{1, 0, 0, 0};
    OwnedFlags::Read(store_, log_, "ownMask", "1:0:0:0", slots);
    EXPECT_EQ(slots, c.expected) << '"' << c.stored << '"';
    EXPECT_TRUE(log_.Captured(std::string("store: \"ownMask\" holds \"") + c.stored +
                              "\", expected at most 4 whole numbers joined by \":\""))
        << '"' << c.stored << '"';
  }
}

}  // namespace
