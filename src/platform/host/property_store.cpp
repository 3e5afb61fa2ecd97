// SPDX-License-Identifier: Apache-2.0
#include "host_properties.h"

#include <pthread.h>

#include <string.h>

namespace {

constexpr int kMaxProperties = 64;

struct Entry {
  char key[HOST_PROPERTY_KEY_MAX];
  char value[HOST_PROPERTY_VALUE_MAX];
  bool is_set;
  int reads;
};

pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
Entry g_entries[kMaxProperties];
int g_count = 0;
bool g_scribble_empty_answers = false;

class Lock {
 public:
  Lock() { pthread_mutex_lock(&g_lock); }
  ~Lock() { pthread_mutex_unlock(&g_lock); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

bool fits(const char* text, size_t capacity) { return strlen(text) < capacity; }

// Finds `key`, or adds an unset entry for it when `create` is true. Caller holds the lock.
Entry* find(const char* key, bool create) {
  for (int i = 0; i < g_count; ++i) {
    if (strcmp(g_entries[i].key, key) == 0) return &g_entries[i];
  }
  if (!create || g_count == kMaxProperties || !fits(key, HOST_PROPERTY_KEY_MAX)) return nullptr;
  Entry* entry = &g_entries[g_count++];
  memset(entry, 0, sizeof(*entry));
  memcpy(entry->key, key, strlen(key) + 1);  // fits: checked above
  return entry;
}

// Copies `text` out and returns its length. A caller may read the buffer only when that is
// greater than 0; the scribble switch makes sure a caller that reads it anyway is caught.
int copy_out(char* value, const char* text) {
  const size_t length = strlen(text);
  if (length == 0 && g_scribble_empty_answers) {
    memset(value, '9', HOST_PROPERTY_VALUE_MAX);
    return 0;
  }
  memcpy(value, text, length + 1);
  return static_cast<int>(length);
}

}  // namespace

extern "C" {

int property_get(const char* key, char* value, const char* default_value) {
  if (key == nullptr || value == nullptr) return -1;
  Lock lock;
  Entry* entry = find(key, true);
  if (entry != nullptr) ++entry->reads;
  if (entry != nullptr && entry->is_set) return copy_out(value, entry->value);
  if (default_value != nullptr && fits(default_value, HOST_PROPERTY_VALUE_MAX)) {
    return copy_out(value, default_value);
  }
  return copy_out(value, "");
}

int property_set(const char* key, const char* value) {
  if (key == nullptr || value == nullptr || !fits(value, HOST_PROPERTY_VALUE_MAX)) return -1;
  Lock lock;
  Entry* entry = find(key, true);
  if (entry == nullptr) return -1;
  memcpy(entry->value, value, strlen(value) + 1);  // fits: checked above
  entry->is_set = true;
  return 0;
}

void host_property_clear(void) {
  Lock lock;
  g_count = 0;
}

void host_property_scribble_empty_answers(int on) {
  Lock lock;
  g_scribble_empty_answers = on != 0;
}

int host_property_reads(const char* key) {
  if (key == nullptr) return 0;
  Lock lock;
  const Entry* entry = find(key, false);
  return entry != nullptr ? entry->reads : 0;
}

}  // extern "C"
