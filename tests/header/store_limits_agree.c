/* SPDX-License-Identifier: Apache-2.0 */
/* The host property store keeps keys and values of the platform's own limits, so that the
 * library and the tool meet on a host the value lengths a device hands out: compiled in every
 * build, this fails it when the host store's header and the device build's <cutils/properties.h>
 * disagree. Both declare the same property functions, as the platform does. */
#include <cutils/properties.h>

#include "display_pp/host_properties.h"

_Static_assert(HOST_PROPERTY_VALUE_MAX == PROPERTY_VALUE_MAX,
               "the host store's value limit is the platform's PROPERTY_VALUE_MAX");
_Static_assert(HOST_PROPERTY_KEY_MAX == PROPERTY_KEY_MAX,
               "the host store's key limit is the platform's PROPERTY_KEY_MAX");
