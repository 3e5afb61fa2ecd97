#include "platform/properties.h"

// The platform's property store: libcutils on a device, the project's host property store on a
// Linux host. Both export this C symbol.
extern "C" int property_get(const char* key, char* value, const char* default_value);

namespace dpp::platform {

int property_get(const char* key, char (&value)[kPropertyValueMax]) {
  return ::property_get(key, value, nullptr);
}

}  // namespace dpp::platform
