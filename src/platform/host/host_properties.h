// SPDX-License-Identifier: Apache-2.0
// The host property store: an in-memory stand-in for the platform's system-property store, so
// that the library imports property_get on a Linux host exactly as on a device. Empty at start.
#ifndef DISPLAY_PP_PLATFORM_HOST_HOST_PROPERTIES_H_
#define DISPLAY_PP_PLATFORM_HOST_HOST_PROPERTIES_H_

#ifdef __cplusplus
extern "C" {
#endif

// Longest key and value the store keeps, terminating zero included, as on a device.
#define HOST_PROPERTY_KEY_MAX 32
#define HOST_PROPERTY_VALUE_MAX 92

// The platform's contract: copies the value of `key` into `value` (HOST_PROPERTY_VALUE_MAX
// bytes) and returns its length. When the key is unset, copies `default_value` instead (or an
// empty string when that is null) and returns its length. An empty value returns 0.
int property_get(const char* key, char* value, const char* default_value);

// Sets `key` to `value`. Returns 0, or -1 when the key or value is too long, a pointer is null,
// or the store is full.
int property_set(const char* key, const char* value);

// Host-only: forgets every property and every read count.
void host_property_clear(void);

// Host-only: how many times property_get asked for `key` since the last clear.
int host_property_reads(const char* key);

// Host-only, for tests: while on, every answer of 0 (unset without a default, or empty) fills
// the whole value buffer with '9's, terminator included, instead of leaving an empty string.
// A caller must not read the buffer after such an answer; one that does then reads garbage (and
// past the buffer), where the real store would have left whatever the buffer held. Not reset by
// host_property_clear().
void host_property_scribble_empty_answers(int on);

#ifdef __cplusplus
}
#endif

#endif  // DISPLAY_PP_PLATFORM_HOST_HOST_PROPERTIES_H_
