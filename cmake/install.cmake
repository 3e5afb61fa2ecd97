# SPDX-License-Identifier: Apache-2.0
# Installation: the header, the library (SONAME libdisplay_pp.so.1) with the host property store
# it imports property_get from, the display-pp tool, a pkg-config file and a CMake package.
include(CMakePackageConfigHelpers)

# The installed library finds the property store beside itself, and the host liblog in its
# Debian folder; the tool finds both from bin/.
get_filename_component(ANDROID_LOG_DIR "${ANDROID_LOG_LIBRARY}" DIRECTORY)
set_target_properties(display_pp host_properties PROPERTIES
  INSTALL_RPATH "$ORIGIN;${ANDROID_LOG_DIR}")
set_target_properties(display-pp PROPERTIES
  INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR};${ANDROID_LOG_DIR}")

install(TARGETS display_pp host_properties EXPORT display_ppTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS display-pp RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed tool is stripped; the build tree keeps its symbols and debug information.
if(CMAKE_STRIP)
  install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\"
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/display-pp\"
    COMMAND_ERROR_IS_FATAL ANY)")
endif()
if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)  # the tool runs at build time
  install(FILES ${PROJECT_BINARY_DIR}/tools/display-pp/display-pp.1
    DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${PROJECT_SOURCE_DIR}/tools/display-pp/display-pp.bash
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME display-pp)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/include/display_pp.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The host property store's header, for host clients that set the properties the library reads.
install(FILES ${PROJECT_SOURCE_DIR}/include/display_pp/host_properties.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/display_pp)

file(RELATIVE_PATH DISPLAY_PP_PC_PREFIX "/${CMAKE_INSTALL_LIBDIR}/pkgconfig" "/")
string(REGEX REPLACE "/$" "" DISPLAY_PP_PC_PREFIX "${DISPLAY_PP_PC_PREFIX}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/display_pp.pc.in
  ${PROJECT_BINARY_DIR}/display_pp.pc @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/cmake/display_pp_host_properties.pc.in
  ${PROJECT_BINARY_DIR}/display_pp_host_properties.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/display_pp.pc ${PROJECT_BINARY_DIR}/display_pp_host_properties.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

set(DISPLAY_PP_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/display_pp)
install(EXPORT display_ppTargets NAMESPACE display_pp:: DESTINATION ${DISPLAY_PP_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/display_ppConfig.cmake.in
  ${PROJECT_BINARY_DIR}/display_ppConfig.cmake INSTALL_DESTINATION ${DISPLAY_PP_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/display_ppConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/display_ppConfig.cmake
  ${PROJECT_BINARY_DIR}/display_ppConfigVersion.cmake DESTINATION ${DISPLAY_PP_CMAKE_DIR})
# The licence and the documents the man page points to, as the package's documentation: the tool's
# guide, the JSON schema and the encoding atlas with its plots.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/docs/json.md
  ${PROJECT_SOURCE_DIR}/docs/display-pp.md ${PROJECT_SOURCE_DIR}/docs/encodings.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/atlas DESTINATION ${CMAKE_INSTALL_DOCDIR}
  FILES_MATCHING PATTERN "*.svg")
# The example devices, for --device DIR from an install (--device example needs no files).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/devices
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
