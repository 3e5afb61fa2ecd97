// SPDX-License-Identifier: Apache-2.0
// Switches of the host property store for the project's tests, fuzzers and benchmarks. They
// exist only in the store's testing build (the CMake target host_properties_testing, the device
// module libdisplay_pp_host_properties_testing); the installed store has none of them.
#ifndef DISPLAY_PP_HOST_PROPERTIES_TESTING_H_
#define DISPLAY_PP_HOST_PROPERTIES_TESTING_H_

#include "display_pp/host_properties.h"

#ifdef __cplusplus
extern "C" {
#endif

// Forgets every property and every read count.
void host_property_clear(void);

// How many times property_get asked for `key` since the last clear, set or not (counted for
// the first HOST_PROPERTY_COUNT_MAX keys asked for).
int host_property_reads(const char* key);

// While on, every answer of 0 (unset without a default, or empty) fills the whole value buffer
// with '9's, terminator included, instead of leaving an empty string. A caller must not read the
// buffer after such an answer; one that does then reads garbage (and past the buffer), where the
// real store would have left whatever the buffer held. Not reset by host_property_clear().
void host_property_scribble_empty_answers(int on);

#ifdef __cplusplus
}
#endif

#endif  // DISPLAY_PP_HOST_PROPERTIES_TESTING_H_
