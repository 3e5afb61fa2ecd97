// SPDX-License-Identifier: Apache-2.0
// The tests' property store: its limits and answers after a clear, a place for every set
// property however many unset ones are read, and the switches of private/host_properties_testing.h.
#include <string.h>

#include <string>

#include "private/host_properties_testing.h"
#include "support/gtest.h"

namespace {

// Exercises the tests' property store through its set, get, count and clear calls. The store
// outlives a single test, so the fixture clears it on both sides of each one, and tests can reuse
// keys and count on every place being free. The get helper pairs the returned length with the
// text, so one comparison covers both. The scribble switch survives a clear, so the test that
// turns it on must also turn it off.
class HostStore : public ::testing::Test {
 protected:
  void SetUp() override { host_property_clear(); }
  void TearDown() override { host_property_clear(); }

  // property_get's answer and the text it left.
  static std::pair<int, std::string> get(const char* key, const char* default_value = nullptr) {
    char value[HOST_PROPERTY_VALUE_MAX];
    // With this fill, an empty answer reads as empty only if the store wrote the terminator
    // itself.
    memset(value, 'z', sizeof(value));
    const int length = property_get(key, value, default_value);
    // After a refusal the buffer may hold no terminator, so it is not read as a string.
    return {length, length >= 0 ? std::string(value) : std::string("<untouched>")};
  }
};

TEST_F(HostStore, KeysAndValuesUpToThePlatformsLimits) {
  // One below the limit, because the limit counts the terminator too.
  const std::string longest_key(HOST_PROPERTY_KEY_MAX - 1, 'k');
  const std::string longest_value(HOST_PROPERTY_VALUE_MAX - 1, 'v');
  EXPECT_EQ(property_set(longest_key.c_str(), longest_value.c_str()), 0);
  EXPECT_EQ(get(longest_key.c_str()), std::make_pair(HOST_PROPERTY_VALUE_MAX - 1, longest_value));

  EXPECT_EQ(property_set((longest_key + "k").c_str(), "1"), -1);
  EXPECT_EQ(property_set("ro.x", (longest_value + "v").c_str()), -1);
  EXPECT_EQ(get("ro.x"), std::make_pair(0, std::string()));  // the refused value set nothing
  EXPECT_EQ(property_set(nullptr, "1"), -1);
  EXPECT_EQ(property_set("ro.x", nullptr), -1);
  char value[HOST_PROPERTY_VALUE_MAX];
  EXPECT_EQ(property_get(nullptr, value, nullptr), -1);
  EXPECT_EQ(property_get("ro.x", nullptr, nullptr), -1);
}

TEST_F(HostStore, AnswersAsThePlatformDoes) {
  EXPECT_EQ(get("ro.unset"), std::make_pair(0, std::string()));
  EXPECT_EQ(get("ro.unset", "dflt"), std::make_pair(4, std::string("dflt")));
  ASSERT_EQ(property_set("ro.empty", ""), 0);
  EXPECT_EQ(get("ro.empty", "dflt"), std::make_pair(0, std::string()));
  ASSERT_EQ(property_set("ro.set", "12"), 0);
  ASSERT_EQ(property_set("ro.set", "345"), 0);  // a second set replaces the value
  EXPECT_EQ(get("ro.set", "dflt"), std::make_pair(3, std::string("345")));
  // Sets are not counted, only reads: two sets and one get give 1. Reads of an unset key count as
  // well.
  EXPECT_EQ(host_property_reads("ro.set"), 1);
  EXPECT_EQ(host_property_reads("ro.unset"), 2);
}

TEST_F(HostStore, FullAfterItsCountOfProperties) {
  for (int i = 0; i < HOST_PROPERTY_COUNT_MAX; ++i) {
    ASSERT_EQ(property_set(("ro.p" + std::to_string(i)).c_str(), "1"), 0) << i;
  }
  // Only a new key needs a place, so this one is refused while replacing ro.p0 still works.
  EXPECT_EQ(property_set("ro.one.more", "1"), -1);
  EXPECT_EQ(property_set("ro.p0", "2"), 0);  // a set property keeps its place
  EXPECT_EQ(get("ro.p0"), std::make_pair(1, std::string("2")));
}

// If an unset key took a place when read, the sets that follow would run out before reaching the
// full count.
TEST_F(HostStore, ReadsTakeNoPlace) {
  for (int i = 0; i < 10000; ++i) get(("ro.unset" + std::to_string(i)).c_str());
  for (int i = 0; i < HOST_PROPERTY_COUNT_MAX; ++i) {
    ASSERT_EQ(property_set(("ro.p" + std::to_string(i)).c_str(), "1"), 0) << i;
  }
}

TEST_F(HostStore, ClearForgetsPropertiesAndReadCounts) {
  ASSERT_EQ(property_set("ro.kept", "1"), 0);
  get("ro.kept");
  get("ro.kept");
  EXPECT_EQ(host_property_reads("ro.kept"), 2);
  host_property_clear();
  // Asking for the count is not a read itself: it is 0 here and 1 after the single get below.
  EXPECT_EQ(host_property_reads("ro.kept"), 0);
  EXPECT_EQ(get("ro.kept"), std::make_pair(0, std::string()));
  EXPECT_EQ(host_property_reads("ro.kept"), 1);
  EXPECT_EQ(host_property_reads(nullptr), 0);
}

TEST_F(HostStore, AReusedPlaceHoldsOnlyItsNewKey) {
  // A shorter key in the place a longer one had: its terminator must come with it.
  ASSERT_EQ(property_set("ro.slot.longer.key", "1"), 0);
  get("ro.count.longer.key");
  // Frees the places for the shorter keys. "ro.slot" is the first 7 characters of the old key, so
  // copied without its terminator it would still read "ro.slot.longer.key". The two ro.count keys
  // test the same for read counts, which unset keys have too.
  host_property_clear();
  ASSERT_EQ(property_set("ro.slot", "2"), 0);
  get("ro.count");
  EXPECT_EQ(get("ro.slot"), std::make_pair(1, std::string("2")));
  EXPECT_EQ(get("ro.slot.longer.key"), std::make_pair(0, std::string()));
  EXPECT_EQ(host_property_reads("ro.count"), 1);
  EXPECT_EQ(host_property_reads("ro.count.longer.key"), 0);
}

TEST_F(HostStore, ScribblingFillsOnlyEmptyAnswersAndOnlyWhileOn) {
  ASSERT_EQ(property_set("ro.set", "12"), 0);
  ASSERT_EQ(property_set("ro.empty", ""), 0);
  // As long as the whole buffer, so a scribbled answer holds no terminator at all.
  const std::string scribbled(HOST_PROPERTY_VALUE_MAX, '9');
  // The buffer's bytes after property_get: all of them, terminator included.
  const auto buffer_after = [](const char* key) {
    char value[HOST_PROPERTY_VALUE_MAX];
    memset(value, 'z', sizeof(value));
    (void)property_get(key, value, nullptr);
    // The explicit length keeps bytes after a terminator and stops at the buffer's end when there
    // is none.
    return std::string(value, sizeof(value));
  };
  // A plain empty answer writes one byte, the terminator, and leaves the rest of the fill alone.
  const std::string plain_empty =
      std::string(1, '\0') + std::string(HOST_PROPERTY_VALUE_MAX - 1, 'z');
  EXPECT_EQ(buffer_after("ro.unset"), plain_empty);  // off at start

  host_property_scribble_empty_answers(1);
  EXPECT_EQ(buffer_after("ro.unset"), scribbled);
  EXPECT_EQ(buffer_after("ro.empty"), scribbled);
  // A value with text keeps its terminator. The length 3 is needed because a string built from the
  // literal alone would end at "12".
  EXPECT_EQ(buffer_after("ro.set").substr(0, 3), std::string("12\0", 3));
  host_property_clear();  // does not turn it off
  EXPECT_EQ(buffer_after("ro.unset"), scribbled);

  host_property_scribble_empty_answers(0);
  EXPECT_EQ(buffer_after("ro.unset"), plain_empty);
}

}  // namespace
