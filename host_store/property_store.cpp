// SPDX-License-Identifier: Apache-2.0
// The host property store's table and property_set. property_get is in property_get.cpp (the
// installed store) or property_get_testing.cpp (the tests' store).
#include "property_store.h"

#include <pthread.h>
#include <string.h>

#include "display_pp/host_properties.h"

namespace host_store {
namespace {

struct Entry {
  char key[HOST_PROPERTY_KEY_MAX];
  char value[HOST_PROPERTY_VALUE_MAX];
};

pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
Entry g_entries[HOST_PROPERTY_COUNT_MAX];
int g_count = 0;

// A fork copies the lock as it stands: taken by another thread, it would stay taken in the child
// for good. The fork handlers hold it across the fork, so both processes come out with the lock
// free and the table whole. They are installed on first use rather than at load, so that loading
// the store runs no code; glibc removes them when the store is unloaded.
pthread_once_t g_fork_handlers = PTHREAD_ONCE_INIT;
void take_lock_for_fork() { pthread_mutex_lock(&g_lock); }
void free_lock_after_fork() { pthread_mutex_unlock(&g_lock); }
void install_fork_handlers() {
  (void)pthread_atfork(take_lock_for_fork, free_lock_after_fork, free_lock_after_fork);
}

// The entry of a set property. Caller holds the lock.
Entry* find(const char* key) {
  for (int i = 0; i < g_count; ++i) {
    if (strcmp(g_entries[i].key, key) == 0) return &g_entries[i];
  }
  return nullptr;
}

// Copies `text` out, at most its leading HOST_PROPERTY_VALUE_MAX - 1 bytes as the platform
// does, and returns the length copied.
int copy_out(char* value, const char* text) {
  const size_t length = strnlen(text, HOST_PROPERTY_VALUE_MAX - 1);
  memcpy(value, text, length);
  value[length] = '\0';
  return static_cast<int>(length);
}

}  // namespace

Lock::Lock() {
  (void)pthread_once(&g_fork_handlers, install_fork_handlers);
  pthread_mutex_lock(&g_lock);
}
Lock::~Lock() { pthread_mutex_unlock(&g_lock); }

bool fits(const char* text, size_t capacity) { return strlen(text) < capacity; }

int answer(const char* key, char* value, const char* default_value) {
  Lock lock;
  if (const Entry* entry = find(key)) return copy_out(value, entry->value);
  return copy_out(value, default_value != nullptr ? default_value : "");
}

void forget_all() {
  Lock lock;
  g_count = 0;
}

}  // namespace host_store

extern "C" __attribute__((visibility("default"))) int property_set(const char* key,
                                                                   const char* value) {
  using host_store::fits;
  if (key == nullptr || value == nullptr || !fits(key, HOST_PROPERTY_KEY_MAX) ||
      !fits(value, HOST_PROPERTY_VALUE_MAX)) {
    return -1;
  }
  host_store::Lock lock;
  host_store::Entry* entry = host_store::find(key);
  if (entry == nullptr) {
    if (host_store::g_count == HOST_PROPERTY_COUNT_MAX) return -1;
    entry = &host_store::g_entries[host_store::g_count++];
    memcpy(entry->key, key, strlen(key) + 1);  // fits: checked above
  }
  memcpy(entry->value, value, strlen(value) + 1);  // fits: checked above
  return 0;
}
