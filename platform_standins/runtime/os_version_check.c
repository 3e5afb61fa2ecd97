/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the availability check of the compiler's builtins library: the function a
 * __builtin_available(android N, *) guard calls, which compares N with the device's SDK level,
 * read from the platform's property. A member of the builtins archive of its own, so that a
 * link pulls it in, and its import of the property call, only when a guard calls it. */
#include <sys/system_properties.h>

int __isOSVersionAtLeast(int major, int minor, int subminor);

int __isOSVersionAtLeast(int major, int minor, int subminor) {
  (void)minor;
  (void)subminor;
  char value[PROP_VALUE_MAX];
  int level = 0;
  if (__system_property_get("ro.build.version.sdk", value) <= 0) return 1;
  for (const char* c = value; *c >= '0' && *c <= '9'; c++) level = level * 10 + (*c - '0');
  return level >= major;
}
