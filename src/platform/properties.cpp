// SPDX-License-Identifier: Apache-2.0
// The internal archive's property reader: a test or the tool may answer the library's reads in
// place of the platform's store. The shipped library reads the store inline (properties.h) and
// has no file of this kind.
#include "platform/properties.h"

#include "platform/atomic_word.h"
#include "platform/internal.h"

namespace dpp::platform {
namespace {

AtomicWord<dpp_internal_property_reader> g_property_reader{nullptr};

}  // namespace

int read_property(const char* key, char* value) {
  if (const dpp_internal_property_reader reader = g_property_reader.load_acquire()) {
    return reader(key, value, nullptr);
  }
  return ::property_get(key, value, nullptr);
}

}  // namespace dpp::platform

void dpp_internal_set_property_reader(dpp_internal_property_reader reader) {
  dpp::platform::g_property_reader.store_release(reader);
}
