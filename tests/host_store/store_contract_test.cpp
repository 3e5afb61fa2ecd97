// SPDX-License-Identifier: Apache-2.0
// The host property store's contract, as display_pp/host_properties.h states it. Built twice: on
// the installed store (the shared library a host client loads) and on the tests' store. Neither
// is cleared here, so every test takes keys of its own.
#include <string.h>

#include <string>
#include <utility>

#include "display_pp/host_properties.h"
#include "support/gtest.h"

namespace {

// property_get's answer and the text it left ("<untouched>" when it wrote nothing).
std::pair<int, std::string> get(const char* key, const char* default_value = nullptr) {
  char value[HOST_PROPERTY_VALUE_MAX + 1];
  memset(value, 'z', sizeof(value));
  value[HOST_PROPERTY_VALUE_MAX] = '\0';
  const int length = property_get(key, value, default_value);
  const std::string untouched(HOST_PROPERTY_VALUE_MAX, 'z');
  return {length, value == untouched ? std::string("<untouched>") : std::string(value)};
}

const std::string kLongestKey(HOST_PROPERTY_KEY_MAX - 1, 'k');
const std::string kLongestValue(HOST_PROPERTY_VALUE_MAX - 1, 'v');

TEST(HostStoreContract, SetThenGet) {
  ASSERT_EQ(property_set("ro.contract.set", "12"), 0);
  EXPECT_EQ(get("ro.contract.set"), std::make_pair(2, std::string("12")));
  ASSERT_EQ(property_set("ro.contract.set", "345"), 0);  // a second set replaces the value
  EXPECT_EQ(get("ro.contract.set", "dflt"), std::make_pair(3, std::string("345")));
  // An empty value is set: the default is not used, and the answer is 0.
  ASSERT_EQ(property_set("ro.contract.empty", ""), 0);
  EXPECT_EQ(get("ro.contract.empty", "dflt"), std::make_pair(0, std::string()));
}

TEST(HostStoreContract, UnsetKeysGiveTheDefault) {
  EXPECT_EQ(get("ro.contract.unset"), std::make_pair(0, std::string()));
  EXPECT_EQ(get("ro.contract.unset", "dflt"), std::make_pair(4, std::string("dflt")));
  EXPECT_EQ(get("ro.contract.unset", kLongestValue.c_str()),
            std::make_pair(HOST_PROPERTY_VALUE_MAX - 1, kLongestValue));
  // A longer default gives its leading bytes, as on a device.
  for (const size_t length : {size_t{HOST_PROPERTY_VALUE_MAX}, size_t{4096}}) {
    SCOPED_TRACE(length);
    const std::string long_default(length, 'd');
    EXPECT_EQ(
        get("ro.contract.unset", long_default.c_str()),
        std::make_pair(HOST_PROPERTY_VALUE_MAX - 1, long_default.substr(0, kLongestValue.size())));
  }
}

TEST(HostStoreContract, NullPointersAreRefused) {
  EXPECT_EQ(get(nullptr, "dflt"), std::make_pair(-1, std::string("<untouched>")));
  EXPECT_EQ(property_get("ro.contract.null", nullptr, "dflt"), -1);
  EXPECT_EQ(property_set(nullptr, "1"), -1);
  EXPECT_EQ(property_set("ro.contract.null", nullptr), -1);
  EXPECT_EQ(get("ro.contract.null"), std::make_pair(0, std::string()));
}

TEST(HostStoreContract, KeysAndValuesUpToThePlatformsLimits) {
  ASSERT_EQ(property_set(kLongestKey.c_str(), kLongestValue.c_str()), 0);
  EXPECT_EQ(get(kLongestKey.c_str()), std::make_pair(HOST_PROPERTY_VALUE_MAX - 1, kLongestValue));

  const std::string long_key = kLongestKey + "k";
  EXPECT_EQ(property_set(long_key.c_str(), "1"), -1);
  EXPECT_EQ(get(long_key.c_str()), std::make_pair(0, std::string()));
  // A value too long is refused and leaves the one in place.
  ASSERT_EQ(property_set("ro.contract.long", "kept"), 0);
  EXPECT_EQ(property_set("ro.contract.long", (kLongestValue + "v").c_str()), -1);
  EXPECT_EQ(get("ro.contract.long"), std::make_pair(4, std::string("kept")));
}

}  // namespace
