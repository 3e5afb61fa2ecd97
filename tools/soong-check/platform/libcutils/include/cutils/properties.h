/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the platform's <cutils/properties.h>: the part of libcutils' property interface
 * the project uses, as its contract reads (a key of at most PROPERTY_KEY_MAX bytes, a value
 * buffer of PROPERTY_VALUE_MAX bytes, terminating zeros included). A platform tree provides the
 * real header, whose FORTIFY form also checks the value buffer's size at compile time. */
#ifndef SOONG_CHECK_CUTILS_PROPERTIES_H_
#define SOONG_CHECK_CUTILS_PROPERTIES_H_

#define PROPERTY_KEY_MAX 32
#define PROPERTY_VALUE_MAX 92

#ifdef __cplusplus
extern "C" {
#endif

/* Copies the value of `key` (or `default_value`, or "" when that is null) into `value` and
 * returns its length. */
int property_get(const char* key, char* value, const char* default_value);

#ifdef __cplusplus
}
#endif

#endif /* SOONG_CHECK_CUTILS_PROPERTIES_H_ */
