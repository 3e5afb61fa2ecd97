# The libFuzzer targets: fuzz/fuzz_<name>.cpp each, with fuzz/fuzz_support.cpp. Shared by
# fuzz/CMakeLists.txt and the Android.bp agreement check.
set(DISPLAY_PP_FUZZ_TARGETS caps_node split_node pa_v1 pa_v2 memcolor)
