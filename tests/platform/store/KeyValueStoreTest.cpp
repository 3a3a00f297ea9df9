/*
 * Runs one set of rules against both the memory store and the SQLite store, so that code using
 * KeyValueStore can count on the same answers from either. A factory type makes the store, and the
 * typed fixture builds a fresh factory and store for each test. The rules cover defaults, entries
 * of another kind, replacement and the order of Entries.
 */
#include "platform/store/KeyValueStore.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

TEST(StoreKindTest, NamesReadBackAndOthersAreRefused) {
  for (const StoreKind kind : {StoreKind::Int, StoreKind::Float, StoreKind::String}) {
    EXPECT_EQ(StoreKindFromName(StoreKindName(kind)), kind) << StoreKindName(kind);
  }
  EXPECT_EQ(StoreKindName(StoreKind::Float), "float");
  // The match is exact: a capital, a trailing space or an unknown word gives nullopt.
  for (const char* name : {"", "Int", "bool", "string "}) {
    EXPECT_EQ(StoreKindFromName(name), std::nullopt) << '"' << name << '"';
  }
}

// The rules every store follows, whatever keeps its entries.
struct MemoryStoreFactory {
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};

struct SqliteStoreFactory {
  // Held here so that the directory and the log outlive the store: the fixture destroys store_
  // before factory_.
  testsupport::TemporaryDirectory directory;
  Log log{Log::Options{.toStandardError = false, .capture = true}};
  std::unique_ptr<KeyValueStore> Make() { return std::make_unique<SqliteStore>(directory.Path(), log); }
};

template <class Factory>
class KeyValueStoreTest : public testing::Test {
 protected:
  Factory factory_;
  std::unique_ptr<KeyValueStore> store_ = factory_.Make();
};

using Factories = testing::Types<MemoryStoreFactory, SqliteStoreFactory>;
TYPED_TEST_SUITE(KeyValueStoreTest, Factories);

TYPED_TEST(KeyValueStoreTest, MissingKeyReadsAsTheCallersDefault) {
  // The base class depends on the template parameter, so its members are found only through
  // this->.
  KeyValueStore& store = *this->store_;
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_EQ(store.GetInt("coins"), 0);
  EXPECT_EQ(store.GetInt("coins", 7), 7);
  EXPECT_EQ(store.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store.GetString("name", "Ann"), "Ann");
  EXPECT_TRUE(store.Entries().empty());
}

TYPED_TEST(KeyValueStoreTest, ReadingWithAnotherKindGivesTheDefault) {
  KeyValueStore& store = *this->store_;
  store.SetFloat("volume", 0.25f);
  store.SetString("level", "3");

  EXPECT_TRUE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume", -1), -1);
  EXPECT_EQ(store.GetString("volume", "none"), "none");
  EXPECT_EQ(store.GetFloat("volume"), 0.25f);
  // The text "3" is not converted to a number: a read succeeds only with the kind last written.
  EXPECT_EQ(store.GetInt("level", -1), -1);
  EXPECT_EQ(store.GetString("level"), "3");
}

TYPED_TEST(KeyValueStoreTest, WritingAnotherKindReplacesTheEntry) {
  KeyValueStore& store = *this->store_;
  store.SetInt("owned", 3);
  store.SetString("owned", "1,0,1");

  EXPECT_EQ(store.GetInt("owned", -1), -1);
  EXPECT_EQ(store.GetString("owned"), "1,0,1");
  ASSERT_EQ(store.Entries().size(), 1u);
  EXPECT_EQ(store.Entries()[0].Kind(), StoreKind::String);

  store.SetInt("owned", 4);
  EXPECT_EQ(store.GetInt("owned"), 4);
  EXPECT_EQ(store.GetString("owned", "gone"), "gone");
}

TYPED_TEST(KeyValueStoreTest, EntriesComeInByteOrderOfKeys) {
  KeyValueStore& store = *this->store_;
  for (const char* key : {"b", "aa", "a", "B", "_"}) store.SetInt(key, 1);
  // Writing an existing key changes its value without adding an entry, so five keys still give
  // five entries.
  store.SetInt("b", 2);

  // Upper case comes first and the underscore before lower case: B is 0x42, _ is 0x5F and a is
  // 0x61. A prefix such as a goes before aa.
  EXPECT_THAT(store.Entries(),
              ElementsAre(Field(&StoreEntry::key, "B"), Field(&StoreEntry::key, "_"), Field(&StoreEntry::key, "a"),
                          Field(&StoreEntry::key, "aa"), Field(&StoreEntry::key, "b")));
  EXPECT_EQ(std::get<int>(store.Entries().back().value), 2);
}

}  // namespace
}  // namespace platform
