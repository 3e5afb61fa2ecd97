// SPDX-License-Identifier: Apache-2.0
// The shipped library's property read: the platform's store, and nothing between.
#include "platform/properties.h"

namespace dpp::platform {

int read_property(const char* key, char* value) { return ::property_get(key, value, nullptr); }

}  // namespace dpp::platform
