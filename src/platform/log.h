// SPDX-License-Identifier: Apache-2.0
// Log seam: every diagnostic of the library goes through here to the Android log.
#ifndef DISPLAY_PP_PLATFORM_LOG_H_
#define DISPLAY_PP_PLATFORM_LOG_H_

#include "display_pp.h"

namespace dpp::platform {

// Android log priorities used by the library.
inline constexpr int kLogDebug = 3;
inline constexpr int kLogError = 6;

// The tag of every line the library writes.
inline constexpr const char kLogTag[] = DISPLAY_PP_LOG_TAG;

// Formats one line and hands it to the Android log (__android_log_print) under kLogTag. What the
// log does with it (and whether a priority is filtered) is the log's business; nothing is returned.
void log(int priority, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Hands one formatted line to the Android log: log_output.cpp in the shipped library,
// log_output_testing.cpp (which shows the line to a test's sink first) in the testing archive.
void write_line(int priority, const char* line);

}  // namespace dpp::platform

#endif  // DISPLAY_PP_PLATFORM_LOG_H_
