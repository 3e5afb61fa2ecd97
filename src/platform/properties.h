// SPDX-License-Identifier: Apache-2.0
// Property seam: the library's only way to read system properties.
#ifndef DISPLAY_PP_SRC_PLATFORM_PROPERTIES_H_
#define DISPLAY_PP_SRC_PLATFORM_PROPERTIES_H_

// The platform's property store (libcutils on a device, the host store on a Linux host).
#include "private/platform_properties.h"

namespace dpp::platform {

// The longest key the platform's property store takes and the longest value it hands out,
// terminating zero included: the store's own limits.
inline constexpr int kPropertyKeyMax = DISPLAY_PP_STORE_KEY_MAX;
inline constexpr int kPropertyValueMax = DISPLAY_PP_STORE_VALUE_MAX;

// One call of the platform's property_get with no default. The shipped library calls the
// platform's store in place, with no call of its own between: a feature query is a property
// read and little else, so an extra call and jump is a tenth of its time. The testing archive
// reads through property_read_testing.cpp, where a test or the tool may answer in place of the
// platform's store (private/display_pp_testing.h). So the files that include this header are
// compiled once for each (src/CMakeLists.txt's seam lists), and nowhere else.
#if defined(DISPLAY_PP_TESTING_ARCHIVE)
int read_property(const char* key, char* value);
#elif defined(DISPLAY_PP_SHIPPED_LIBRARY)
// Inlined in every build, unoptimised ones included, so that no copy of it is ever emitted.
__attribute__((always_inline)) inline int read_property(const char* key, char* value) {
  return ::property_get(key, value, nullptr);
}
#else
#error \
    "the property seam is for files built once per archive: the shipped library and the testing archive"
#endif

// Reads `key` with no default. Returns what property_get returns: greater than 0 when the
// property is set and `value` holds its zero-terminated text; 0 or less when it is unset or
// empty, and `value` must then not be read.
inline int property_get(const char* key, char (&value)[kPropertyValueMax]) {
  const int length = read_property(key, value);
  // The platform's store always terminates the value; a store that fills the whole buffer must
  // still not send the parsers past its end. An unset property's buffer is never read.
  if (length > 0) value[kPropertyValueMax - 1] = '\0';
  return length;
}

}  // namespace dpp::platform

#endif  // DISPLAY_PP_SRC_PLATFORM_PROPERTIES_H_
