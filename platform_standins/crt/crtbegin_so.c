/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the platform's crtbegin_so.o, which every shared library links first: it gives
 * the library its own __dso_handle, the handle __cxa_atexit registers destructors against. The
 * platform builds the real one from the C library's sources. */
void* __dso_handle __attribute__((visibility("hidden"))) = &__dso_handle;
