// SPDX-License-Identifier: Apache-2.0
// The host property store's table, shared by its two property_get variants: property_get.cpp
// (the installed store) and property_get_testing.cpp (the tests' store, with switches).
#ifndef DISPLAY_PP_HOST_STORE_PROPERTY_STORE_H_
#define DISPLAY_PP_HOST_STORE_PROPERTY_STORE_H_

#include <stddef.h>

namespace host_store {

// Every access to the store's table holds this lock; the testing store's own state takes it too.
class Lock {
 public:
  Lock();
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

// True when `text` and its terminating zero fit `capacity` bytes.
bool fits(const char* text, size_t capacity);

// The platform's answer for `key`, as property_get gives it, under the lock; both pointers are
// non-null.
int answer(const char* key, char* value, const char* default_value);

// Forgets every property, under the lock.
void forget_all();

}  // namespace host_store

#endif  // DISPLAY_PP_HOST_STORE_PROPERTY_STORE_H_
