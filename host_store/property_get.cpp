// SPDX-License-Identifier: Apache-2.0
// property_get of the installed host store: the platform's contract and nothing else.
#include "display_pp/host_properties.h"
#include "property_store.h"

extern "C" __attribute__((visibility("default"))) int property_get(const char* key, char* value,
                                                                   const char* default_value) {
  if (key == nullptr || value == nullptr) return -1;
  return host_store::answer(key, value, default_value);
}
