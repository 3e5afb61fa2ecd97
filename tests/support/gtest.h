// SPDX-License-Identifier: Apache-2.0
// GoogleTest, for every test of the suite. On a device the build system hands gtest's headers
// to a test as a plain -I folder, not as system headers, so the project's -Wundef would fire on
// gtest's own "#if GTEST_OS_WINDOWS"-style tests of macros it leaves undefined. The warning is
// silenced for gtest's headers only; the tests themselves keep the whole warning set.
#ifndef DISPLAY_PP_TESTS_SUPPORT_GTEST_H_
#define DISPLAY_PP_TESTS_SUPPORT_GTEST_H_

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wundef"
#include <gtest/gtest.h>
#pragma GCC diagnostic pop

#endif  // DISPLAY_PP_TESTS_SUPPORT_GTEST_H_
