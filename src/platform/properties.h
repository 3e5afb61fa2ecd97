// SPDX-License-Identifier: Apache-2.0
// Property seam: the library's only way to read system properties.
#ifndef DISPLAY_PP_PLATFORM_PROPERTIES_H_
#define DISPLAY_PP_PLATFORM_PROPERTIES_H_

// The platform's property store: libcutils on a device, whose own declaration lets FORTIFY
// check at compile time that the value buffer holds PROPERTY_VALUE_MAX bytes; the project's
// host property store on a Linux host, which declares the same C function.
#if defined(__ANDROID__)
#include <cutils/properties.h>
#define DISPLAY_PP_STORE_LIMIT(name) PROPERTY_##name##_MAX
#else
#include "platform/host/host_properties.h"
#define DISPLAY_PP_STORE_LIMIT(name) HOST_PROPERTY_##name##_MAX
#endif

#ifdef DISPLAY_PP_TEST_HOOKS
#include "platform/atomic_word.h"
#include "platform/internal.h"
#endif

namespace dpp::platform {

// The longest key the platform's property store takes and the longest value it hands out,
// terminating zero included: the store's own limits.
inline constexpr int kPropertyKeyMax = DISPLAY_PP_STORE_LIMIT(KEY);
inline constexpr int kPropertyValueMax = DISPLAY_PP_STORE_LIMIT(VALUE);
#undef DISPLAY_PP_STORE_LIMIT

#ifdef DISPLAY_PP_TEST_HOOKS
// The internal archive reads through the reader a test or the tool installed
// (dpp_internal_set_property_reader, in properties.cpp), which is the platform's property_get
// until then: one indirect call in place of the direct one, and no test on the way. Constant-
// initialised with the store's address: no initialiser runs at load.
inline AtomicWord<dpp_internal_property_reader> g_property_reader{&::property_get};
inline int read_property(const char* key, char* value) {
  return g_property_reader.load_acquire()(key, value, nullptr);
}
#else
inline int read_property(const char* key, char* value) {
  return ::property_get(key, value, nullptr);
}
#endif

// Reads `key` through the platform's property_get with no default. Returns what property_get
// returns: greater than 0 when the property is set and `value` holds its zero-terminated text;
// 0 or less when it is unset or empty, and `value` must then not be read. Inline, so that a
// query reads its property with one call, straight into the platform's store.
inline int property_get(const char* key, char (&value)[kPropertyValueMax]) {
  const int length = read_property(key, value);
  // The platform's store always terminates the value; a store that fills the whole buffer must
  // still not send the parsers past its end. An unset property's buffer is never read.
  if (length > 0) value[kPropertyValueMax - 1] = '\0';
  return length;
}

}  // namespace dpp::platform

#endif  // DISPLAY_PP_PLATFORM_PROPERTIES_H_
