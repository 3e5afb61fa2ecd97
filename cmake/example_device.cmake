# SPDX-License-Identifier: Apache-2.0
# The example device lives in examples/devices/rev-10030000-split/ alone: the tool's built-in
# example (display-pp demo), the benchmarks and the tests take its files from there through a
# generated header (scripts/gen-example-device-data.sh, which Android.bp's genrule runs too), and
# the node-read syscall check reads the folder itself.
set(DISPLAY_PP_EXAMPLE_DEVICE_DIR ${PROJECT_SOURCE_DIR}/examples/devices/rev-10030000-split)
set(DISPLAY_PP_EXAMPLE_DEVICE_FILES ${DISPLAY_PP_EXAMPLE_DEVICE_DIR}/grx/caps
  ${DISPLAY_PP_EXAMPLE_DEVICE_DIR}/kvx_fb_split ${DISPLAY_PP_EXAMPLE_DEVICE_DIR}/build.prop)
set(DISPLAY_PP_EXAMPLE_DEVICE_HEADER ${PROJECT_BINARY_DIR}/generated/example_device_data.h)
add_custom_command(
  OUTPUT ${DISPLAY_PP_EXAMPLE_DEVICE_HEADER}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND sh ${PROJECT_SOURCE_DIR}/scripts/gen-example-device-data.sh
          ${DISPLAY_PP_EXAMPLE_DEVICE_FILES} > ${DISPLAY_PP_EXAMPLE_DEVICE_HEADER}
  DEPENDS ${PROJECT_SOURCE_DIR}/scripts/gen-example-device-data.sh
          ${DISPLAY_PP_EXAMPLE_DEVICE_FILES}
  VERBATIM)
add_custom_target(display_pp_example_device_header DEPENDS ${DISPLAY_PP_EXAMPLE_DEVICE_HEADER})
add_library(display_pp_example_device_data INTERFACE)
target_include_directories(display_pp_example_device_data INTERFACE
  ${PROJECT_BINARY_DIR}/generated)
add_dependencies(display_pp_example_device_data display_pp_example_device_header)
