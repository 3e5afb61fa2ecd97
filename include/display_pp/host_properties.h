// SPDX-License-Identifier: Apache-2.0
// The host property store: an in-memory stand-in for the platform's system-property store, so
// that the library imports property_get on a Linux host exactly as on a device. Empty at start.
// Installed with the library (libdisplay_pp_host_properties.so.1) for host clients that set the
// properties the library reads.
#ifndef DISPLAY_PP_HOST_PROPERTIES_H_
#define DISPLAY_PP_HOST_PROPERTIES_H_

#ifdef __cplusplus
extern "C" {
#endif

// Longest key and value the store keeps, terminating zero included, as on a device.
#define HOST_PROPERTY_KEY_MAX 32
#define HOST_PROPERTY_VALUE_MAX 92
// How many properties the store can hold. Reading a property never takes a place.
#define HOST_PROPERTY_COUNT_MAX 64

// The platform's contract: copies the value of `key` into `value` (HOST_PROPERTY_VALUE_MAX
// bytes) and returns its length. When the key is unset, copies `default_value` instead (or an
// empty string when that is null) and returns its length; a default of HOST_PROPERTY_VALUE_MAX
// bytes or more gives its leading HOST_PROPERTY_VALUE_MAX - 1, as on a device. An empty value
// returns 0. Returns -1 when a pointer is null.
//
// Both functions may be called from any thread, and from the child of a fork made while other
// threads were using the store.
int property_get(const char* key, char* value, const char* default_value);

// Sets `key` to `value`. Returns 0, or -1 when the key or value is too long, a pointer is null,
// or the store is full.
int property_set(const char* key, const char* value);

#ifdef __cplusplus
}
#endif

#endif  // DISPLAY_PP_HOST_PROPERTIES_H_
