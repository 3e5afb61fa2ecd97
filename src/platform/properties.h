// SPDX-License-Identifier: Apache-2.0
// Property seam: the library's only way to read system properties.
#ifndef DISPLAY_PP_PLATFORM_PROPERTIES_H_
#define DISPLAY_PP_PLATFORM_PROPERTIES_H_

namespace dpp::platform {

// The longest key the platform's property store takes and the longest value it hands out,
// terminating zero included.
inline constexpr int kPropertyKeyMax = 32;
inline constexpr int kPropertyValueMax = 92;

// Reads `key` through the platform's property_get with no default. Returns what property_get
// returns: greater than 0 when the property is set and `value` holds its zero-terminated text;
// 0 or less when it is unset or empty, and `value` must then not be read.
int property_get(const char* key, char (&value)[kPropertyValueMax]);

}  // namespace dpp::platform

#endif  // DISPLAY_PP_PLATFORM_PROPERTIES_H_
