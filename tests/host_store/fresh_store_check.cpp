// SPDX-License-Identifier: Apache-2.0
// What a store fresh from load holds: nothing, not even an empty key, and room for every one of
// its HOST_PROPERTY_COUNT_MAX properties, each read back as set. A process of its own, so that
// the store is as loaded (the contract tests run on a store earlier tests wrote to); built on the
// installed store and on the tests' store alike.
#include <cstdio>
#include <cstring>
#include <string>

#include "display_pp/host_properties.h"

namespace {

int problems = 0;

void expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fresh store: %s\n", what);
  ++problems;
}

// property_get's answer is `length` and the text `text`.
bool reads(const char* key, const char* default_value, int length, const std::string& text) {
  char value[HOST_PROPERTY_VALUE_MAX];
  std::memset(value, 'z', sizeof(value));
  return property_get(key, value, default_value) == length && text == value;
}

}  // namespace

int main() {
  expect(reads("", "dflt", 4, "dflt"), "the empty key is set");
  expect(reads("ro.fresh.0", "dflt", 4, "dflt"), "a key is set");
  for (int i = 0; i < HOST_PROPERTY_COUNT_MAX; ++i) {
    const std::string key = "ro.fresh." + std::to_string(i);
    expect(property_set(key.c_str(), std::to_string(i).c_str()) == 0, "a place is missing");
  }
  expect(property_set("ro.fresh.one_too_many", "1") == -1, "more places than the count");
  for (int i = 0; i < HOST_PROPERTY_COUNT_MAX; ++i) {
    const std::string key = "ro.fresh." + std::to_string(i);
    const std::string value = std::to_string(i);
    expect(reads(key.c_str(), "dflt", static_cast<int>(value.size()), value),
           "a property reads back otherwise");
  }
  if (problems == 0)
    std::printf("fresh store: empty, with room for %d properties\n", HOST_PROPERTY_COUNT_MAX);
  return problems == 0 ? 0 : 1;
}
