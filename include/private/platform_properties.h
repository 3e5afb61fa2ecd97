/* SPDX-License-Identifier: Apache-2.0 */
/*
 * private/platform_properties.h - the platform's property store as the project's code sees it.
 *
 * On a device, libcutils: its own declaration of property_get lets FORTIFY check at compile time
 * that a value buffer holds PROPERTY_VALUE_MAX bytes. On a Linux host, the project's host
 * property store, which declares the same C function. Either way DISPLAY_PP_STORE_KEY_MAX and
 * DISPLAY_PP_STORE_VALUE_MAX are the store's own limits of a key and a value, terminating zero
 * included. For the library and the project's tool; not installed.
 */
#ifndef DISPLAY_PP_PLATFORM_PROPERTIES_H_
#define DISPLAY_PP_PLATFORM_PROPERTIES_H_

#if defined(__ANDROID__)
#include <cutils/properties.h>
#define DISPLAY_PP_STORE_KEY_MAX PROPERTY_KEY_MAX
#define DISPLAY_PP_STORE_VALUE_MAX PROPERTY_VALUE_MAX
#else
#include "display_pp/host_properties.h"
#define DISPLAY_PP_STORE_KEY_MAX HOST_PROPERTY_KEY_MAX
#define DISPLAY_PP_STORE_VALUE_MAX HOST_PROPERTY_VALUE_MAX
#endif

#endif /* DISPLAY_PP_PLATFORM_PROPERTIES_H_ */
