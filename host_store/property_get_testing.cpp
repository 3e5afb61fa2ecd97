// SPDX-License-Identifier: Apache-2.0
// property_get of the tests' host store: the same answers, with the switches of
// private/host_properties_testing.h. Never installed.
#include <string.h>

#include "private/host_properties_testing.h"
#include "property_store.h"

namespace {

struct ReadCount {
  char key[HOST_PROPERTY_KEY_MAX];
  int reads;
};
// Kept apart from the properties, so that counting reads of unset keys takes no property's place.
ReadCount g_read_counts[HOST_PROPERTY_COUNT_MAX];
int g_counted_keys = 0;
bool g_scribble_empty_answers = false;

// Caller holds the lock.
ReadCount* read_count(const char* key, bool create) {
  for (int i = 0; i < g_counted_keys; ++i) {
    if (strcmp(g_read_counts[i].key, key) == 0) return &g_read_counts[i];
  }
  if (!create || g_counted_keys == HOST_PROPERTY_COUNT_MAX ||
      !host_store::fits(key, HOST_PROPERTY_KEY_MAX)) {
    return nullptr;
  }
  ReadCount* count = &g_read_counts[g_counted_keys++];
  memcpy(count->key, key, strlen(key) + 1);  // fits: checked above
  count->reads = 0;
  return count;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int property_get(const char* key, char* value,
                                                        const char* default_value) {
  if (key == nullptr || value == nullptr) return -1;
  {
    host_store::Lock lock;
    if (ReadCount* count = read_count(key, true)) ++count->reads;
  }
  const int length = host_store::answer(key, value, default_value);
  // A caller may read the buffer only when the answer is greater than 0; this makes sure a
  // caller that reads it anyway is caught.
  host_store::Lock lock;
  if (length == 0 && g_scribble_empty_answers) memset(value, '9', HOST_PROPERTY_VALUE_MAX);
  return length;
}

void host_property_clear(void) {
  host_store::forget_all();
  host_store::Lock lock;
  g_counted_keys = 0;
}

void host_property_scribble_empty_answers(int on) {
  host_store::Lock lock;
  g_scribble_empty_answers = on != 0;
}

int host_property_reads(const char* key) {
  if (key == nullptr) return 0;
  host_store::Lock lock;
  const ReadCount* count = read_count(key, false);
  return count != nullptr ? count->reads : 0;
}

}  // extern "C"
