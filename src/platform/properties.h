// SPDX-License-Identifier: Apache-2.0
// Property seam: the library's only way to read system properties.
#ifndef DISPLAY_PP_PLATFORM_PROPERTIES_H_
#define DISPLAY_PP_PLATFORM_PROPERTIES_H_

// The platform's property store: libcutils on a device, whose own declaration lets FORTIFY
// check at compile time that the value buffer holds PROPERTY_VALUE_MAX bytes; the project's
// host property store on a Linux host, which declares the same C function.
#if defined(__ANDROID__)
#include <cutils/properties.h>
#define DISPLAY_PP_PLATFORM_VALUE_MAX PROPERTY_VALUE_MAX
#define DISPLAY_PP_PLATFORM_KEY_MAX PROPERTY_KEY_MAX
#else
#include "platform/host/host_properties.h"
#define DISPLAY_PP_PLATFORM_VALUE_MAX HOST_PROPERTY_VALUE_MAX
#define DISPLAY_PP_PLATFORM_KEY_MAX HOST_PROPERTY_KEY_MAX
#endif

namespace dpp::platform {

// The longest key the platform's property store takes and the longest value it hands out,
// terminating zero included.
inline constexpr int kPropertyKeyMax = 32;
inline constexpr int kPropertyValueMax = 92;
static_assert(kPropertyKeyMax == DISPLAY_PP_PLATFORM_KEY_MAX &&
                  kPropertyValueMax == DISPLAY_PP_PLATFORM_VALUE_MAX,
              "the store's own limits");

#ifdef DISPLAY_PP_TEST_HOOKS
// The internal archive answers through the reader a test or the tool installed, if any
// (properties.cpp, an out-of-line call the shipped library doesn't make).
int read_property(const char* key, char* value);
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

#undef DISPLAY_PP_PLATFORM_VALUE_MAX
#undef DISPLAY_PP_PLATFORM_KEY_MAX

#endif  // DISPLAY_PP_PLATFORM_PROPERTIES_H_
