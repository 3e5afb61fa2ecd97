// SPDX-License-Identifier: Apache-2.0
#include "platform/properties.h"

#ifdef DISPLAY_PP_TEST_HOOKS
#include "platform/atomic_word.h"
#include "platform/internal.h"
#endif

// The platform's property store: libcutils on a device, the project's host property store on a
// Linux host. Both export this C symbol.
extern "C" int property_get(const char* key, char* value, const char* default_value);

namespace dpp::platform {
namespace {

#ifdef DISPLAY_PP_TEST_HOOKS
AtomicWord<dpp_internal_property_reader> g_property_reader{nullptr};
#endif

}  // namespace

int property_get(const char* key, char (&value)[kPropertyValueMax]) {
  int length;
#ifdef DISPLAY_PP_TEST_HOOKS
  if (dpp_internal_property_reader reader = g_property_reader.load_acquire()) {
    length = reader(key, value, nullptr);
  } else
#endif
  {
    length = ::property_get(key, value, nullptr);
  }
  // The platform's store always terminates the value; a store that fills the whole buffer must
  // still not send the parsers past its end.
  value[kPropertyValueMax - 1] = '\0';
  return length;
}

}  // namespace dpp::platform

#ifdef DISPLAY_PP_TEST_HOOKS
void dpp_internal_set_property_reader(dpp_internal_property_reader reader) {
  dpp::platform::g_property_reader.store_release(reader);
}
#endif
