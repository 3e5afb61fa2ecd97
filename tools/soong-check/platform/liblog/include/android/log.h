/* SPDX-License-Identifier: Apache-2.0 */
/* Stand-in for the platform's <android/log.h>: the part of liblog's interface the project
 * uses, as the NDK documents it. A platform tree provides the real header. */
#ifndef SOONG_CHECK_ANDROID_LOG_H_
#define SOONG_CHECK_ANDROID_LOG_H_

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum android_LogPriority {
  ANDROID_LOG_UNKNOWN = 0,
  ANDROID_LOG_DEFAULT,
  ANDROID_LOG_VERBOSE,
  ANDROID_LOG_DEBUG,
  ANDROID_LOG_INFO,
  ANDROID_LOG_WARN,
  ANDROID_LOG_ERROR,
  ANDROID_LOG_FATAL,
  ANDROID_LOG_SILENT,
} android_LogPriority;

int __android_log_write(int prio, const char* tag, const char* text);
int __android_log_print(int prio, const char* tag, const char* fmt, ...)
    __attribute__((__format__(printf, 3, 4)));
/* Since API level 30. */
int32_t __android_log_set_minimum_priority(int32_t priority);

#ifdef __cplusplus
}
#endif

#endif /* SOONG_CHECK_ANDROID_LOG_H_ */
