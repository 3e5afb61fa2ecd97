# SPDX-License-Identifier: Apache-2.0
# Writes device_manifest.txt into the build folder: for each module of Android.bp, the sources
# that CMake builds it from, and the warning flags, so that tests/tree/check_android_bp.py fails when
# the device build and the host build drift apart. Each line: MODULE <tab> DIR <tab> FILE;FILE...
# (files relative to DIR unless absolute); a module may take several lines.
set(DISPLAY_PP_MANIFEST "")

# display_pp_device_module(BP_MODULE TARGET ...): BP_MODULE is built from the TARGETs' sources.
macro(display_pp_device_module module)
  foreach(target ${ARGN})
    string(APPEND DISPLAY_PP_MANIFEST
      "${module}\t$<TARGET_PROPERTY:${target},SOURCE_DIR>\t$<JOIN:$<TARGET_PROPERTY:${target},SOURCES>,;>\n")
  endforeach()
endmacro()

display_pp_device_module(libdisplay_pp display_pp_objects display_pp_shipped_seam)
display_pp_device_module(libdisplay_pp_testing display_pp_objects display_pp_test_seam)
display_pp_device_module(libdisplay_pp_host_properties_testing host_properties_testing)
display_pp_device_module(libdisplay_pp_emulation display_pp_emulation)
display_pp_device_module(display-pp display-pp display_pp_tool_device)
# examples/Android.bp: the vendor consumer built from the C example.
display_pp_device_module(display_pp_caps_client caps_client)
# The device test suite is every host test binary that doesn't need the host itself (the
# allocator interposition, strace, the tool run as a program).
display_pp_device_module(display_pp_tests caps_tests threads_tests platform_tests features_tests
                         header_tests pa_tests memcolor_tests emulation_tests
                         display_pp_test_support)
include(${PROJECT_SOURCE_DIR}/fuzz/targets.cmake)
string(JOIN ";" fuzz_support ${DISPLAY_PP_FUZZ_SUPPORT_SOURCES})
foreach(fuzz_target IN LISTS DISPLAY_PP_FUZZ_TARGETS)
  string(APPEND DISPLAY_PP_MANIFEST
    "display_pp_fuzz_${fuzz_target}\t${PROJECT_SOURCE_DIR}/fuzz\tfuzz_${fuzz_target}.cpp;${fuzz_support}\n")
endforeach()
# Each archive's seam definition, which picks how a property is read (the project's own: a
# preset's sanitizer or assertion definitions are the build's, not the module's).
string(APPEND DISPLAY_PP_MANIFEST
  "cflags:libdisplay_pp\t\t-D$<JOIN:$<FILTER:$<TARGET_PROPERTY:display_pp_shipped_seam,COMPILE_DEFINITIONS>,INCLUDE,^DISPLAY_PP_>,;-D>\n")
string(APPEND DISPLAY_PP_MANIFEST
  "cflags:libdisplay_pp_testing\t\t-D$<JOIN:$<FILTER:$<TARGET_PROPERTY:display_pp_test_seam,COMPILE_DEFINITIONS>,INCLUDE,^DISPLAY_PP_>,;-D>\n")
string(APPEND DISPLAY_PP_MANIFEST
  "cflags:libdisplay_pp_defaults\t\t$<JOIN:$<TARGET_PROPERTY:display_pp_warnings,INTERFACE_COMPILE_OPTIONS>,;>\n")

file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/device_manifest.txt CONTENT "${DISPLAY_PP_MANIFEST}")
