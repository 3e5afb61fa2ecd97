/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the platform's <cutils/properties.h>: libcutils' property functions as the
 * platform's header declares them, with their contract (a key of at most PROPERTY_KEY_MAX bytes, a
 * value buffer of PROPERTY_VALUE_MAX bytes, terminating zeros included). A platform tree provides
 * the real header, whose FORTIFY form also checks the value buffer's size at compile time. */
#ifndef SOONG_CHECK_CUTILS_PROPERTIES_H_
#define SOONG_CHECK_CUTILS_PROPERTIES_H_

#include <stdint.h>

#define PROPERTY_KEY_MAX 32
#define PROPERTY_VALUE_MAX 92

#ifdef __cplusplus
extern "C" {
#endif

/* Copies the value of `key` (or `default_value`, or "" when that is null) into `value` and
 * returns its length. */
int property_get(const char* key, char* value, const char* default_value);
int8_t property_get_bool(const char* key, int8_t default_value);
int64_t property_get_int64(const char* key, int64_t default_value);
int32_t property_get_int32(const char* key, int32_t default_value);
int property_set(const char* key, const char* value);
int property_list(void (*propfn)(const char* key, const char* value, void* cookie), void* cookie);

#ifdef __cplusplus
}
#endif

#endif /* SOONG_CHECK_CUTILS_PROPERTIES_H_ */
