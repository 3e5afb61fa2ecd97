# SPDX-License-Identifier: Apache-2.0
# The libFuzzer targets: fuzz/fuzz_<name>.cpp each, with the support sources below (relative to
# fuzz/). Shared by fuzz/CMakeLists.txt and the Android.bp agreement check.
set(DISPLAY_PP_FUZZ_TARGETS caps_node split_node pa_v1 pa_v2 memcolor property)
# The invariants are the whole-domain sweeps' own checkers (tests/support/invariants.h).
set(DISPLAY_PP_FUZZ_SUPPORT_SOURCES fuzz_support.cpp ../tests/support/invariants.cpp)
