// SPDX-License-Identifier: Apache-2.0
// How the feature queries read a build property, and what its number asks for: one reading, which
// the queries answer from and the testing archive hands out as it is.
#ifndef DISPLAY_PP_FEATURES_FEATURE_PROPERTY_H_
#define DISPLAY_PP_FEATURES_FEATURE_PROPERTY_H_

#include <stdint.h>

#include "platform/decimal_text.h"
#include "platform/properties.h"

namespace dpp::features {

// A build property read as a number, atoi-style; 0 when it is unset or empty. Each call reads
// the property afresh: build properties are not cached here.
inline int32_t read_number_property(const char* key) {
  char value[platform::kPropertyValueMax];
  if (platform::property_get(key, value) <= 0) return 0;
  return platform::parse_decimal(value);
}

// SVI and AD are asked for by a number above 0; a negative one is an error in the build.
constexpr bool asks_for_feature(int32_t number) { return number > 0; }
constexpr bool is_build_error(int32_t number) { return number < 0; }

}  // namespace dpp::features

#endif  // DISPLAY_PP_FEATURES_FEATURE_PROPERTY_H_
