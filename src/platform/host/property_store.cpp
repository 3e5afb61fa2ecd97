// SPDX-License-Identifier: Apache-2.0
#include <pthread.h>
#include <string.h>

#include "host_properties.h"

#ifdef DISPLAY_PP_TEST_HOOKS
#include "host_properties_testing.h"
#endif

namespace {

struct Entry {
  char key[HOST_PROPERTY_KEY_MAX];
  char value[HOST_PROPERTY_VALUE_MAX];
};

pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
Entry g_entries[HOST_PROPERTY_COUNT_MAX];
int g_count = 0;

class Lock {
 public:
  Lock() { pthread_mutex_lock(&g_lock); }
  ~Lock() { pthread_mutex_unlock(&g_lock); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

bool fits(const char* text, size_t capacity) { return strlen(text) < capacity; }

// The entry of a set property. Caller holds the lock.
Entry* find(const char* key) {
  for (int i = 0; i < g_count; ++i) {
    if (strcmp(g_entries[i].key, key) == 0) return &g_entries[i];
  }
  return nullptr;
}

#ifdef DISPLAY_PP_TEST_HOOKS
struct ReadCount {
  char key[HOST_PROPERTY_KEY_MAX];
  int reads;
};
// Kept apart from the properties, so that counting reads of unset keys takes no property's place.
ReadCount g_read_counts[HOST_PROPERTY_COUNT_MAX];
int g_counted_keys = 0;
bool g_scribble_empty_answers = false;

ReadCount* read_count(const char* key, bool create) {
  for (int i = 0; i < g_counted_keys; ++i) {
    if (strcmp(g_read_counts[i].key, key) == 0) return &g_read_counts[i];
  }
  if (!create || g_counted_keys == HOST_PROPERTY_COUNT_MAX || !fits(key, HOST_PROPERTY_KEY_MAX)) {
    return nullptr;
  }
  ReadCount* count = &g_read_counts[g_counted_keys++];
  memcpy(count->key, key, strlen(key) + 1);  // fits: checked above
  count->reads = 0;
  return count;
}
#endif

// Copies `text` out and returns its length.
int copy_out(char* value, const char* text) {
  const size_t length = strlen(text);
#ifdef DISPLAY_PP_TEST_HOOKS
  // A caller may read the buffer only when the answer is greater than 0; this makes sure a
  // caller that reads it anyway is caught.
  if (length == 0 && g_scribble_empty_answers) {
    memset(value, '9', HOST_PROPERTY_VALUE_MAX);
    return 0;
  }
#endif
  memcpy(value, text, length + 1);
  return static_cast<int>(length);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int property_get(const char* key, char* value,
                                                        const char* default_value) {
  if (key == nullptr || value == nullptr) return -1;
  Lock lock;
#ifdef DISPLAY_PP_TEST_HOOKS
  if (ReadCount* count = read_count(key, true)) ++count->reads;
#endif
  if (const Entry* entry = find(key)) return copy_out(value, entry->value);
  if (default_value != nullptr && fits(default_value, HOST_PROPERTY_VALUE_MAX)) {
    return copy_out(value, default_value);
  }
  return copy_out(value, "");
}

__attribute__((visibility("default"))) int property_set(const char* key, const char* value) {
  if (key == nullptr || value == nullptr || !fits(key, HOST_PROPERTY_KEY_MAX) ||
      !fits(value, HOST_PROPERTY_VALUE_MAX)) {
    return -1;
  }
  Lock lock;
  Entry* entry = find(key);
  if (entry == nullptr) {
    if (g_count == HOST_PROPERTY_COUNT_MAX) return -1;
    entry = &g_entries[g_count++];
    memcpy(entry->key, key, strlen(key) + 1);  // fits: checked above
  }
  memcpy(entry->value, value, strlen(value) + 1);  // fits: checked above
  return 0;
}

#ifdef DISPLAY_PP_TEST_HOOKS
void host_property_clear(void) {
  Lock lock;
  g_count = 0;
  g_counted_keys = 0;
}

void host_property_scribble_empty_answers(int on) {
  Lock lock;
  g_scribble_empty_answers = on != 0;
}

int host_property_reads(const char* key) {
  if (key == nullptr) return 0;
  Lock lock;
  const ReadCount* count = read_count(key, false);
  return count != nullptr ? count->reads : 0;
}
#endif

}  // extern "C"
