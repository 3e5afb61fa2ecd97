# SPDX-License-Identifier: Apache-2.0
# Cross build for arm-linux-gnueabihf with Debian's cross compiler and multiarch libraries; tests run under
# qemu-arm (qemu-user), which finds the multiarch loader and libraries on the host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm)
