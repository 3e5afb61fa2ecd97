# SPDX-License-Identifier: Apache-2.0
# Cross build for aarch64-linux-gnu with Debian's cross compiler and multiarch libraries; tests run under
# qemu-aarch64 (qemu-user), which finds the multiarch loader and libraries on the host.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# arm64 kernels may use 16 KiB pages (Android 15 devices do): segments aligned for them also load
# on 4 KiB kernels, so every library and program links for 16 KiB.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=16384")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,-z,max-page-size=16384")
