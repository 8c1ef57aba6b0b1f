# Cross-building for arm64 (a Raspberry Pi's Debian 12) on an amd64 Debian 12: Debian's cross
# compiler (crossbuild-essential-arm64) against a sysroot of Debian 12 arm64 packages
# (LEDBOARD_SYSROOT, made by scripts/make-arm64-sysroot.sh), with the build machine's own tools
# where the build runs one: Qt's moc and rcc, wayland-scanner, and an icon_writer built for it
# (LEDBOARD_ICON_WRITER) or run through CMAKE_CROSSCOMPILING_EMULATOR (qemu-aarch64).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# CMake's own test builds see the sysroot too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LEDBOARD_SYSROOT)
if(NOT LEDBOARD_SYSROOT)
  message(FATAL_ERROR "Set LEDBOARD_SYSROOT to a sysroot of Debian 12 arm64 (make package-arm64 makes one)")
endif()
set(CMAKE_SYSROOT ${LEDBOARD_SYSROOT})
set(CMAKE_FIND_ROOT_PATH ${LEDBOARD_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the sysroot's .pc files and puts the sysroot in front of their paths.
set(ENV{PKG_CONFIG_SYSROOT_DIR} ${LEDBOARD_SYSROOT})
set(ENV{PKG_CONFIG_LIBDIR}
    "${LEDBOARD_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${LEDBOARD_SYSROOT}/usr/share/pkgconfig")
# Qt's tools of the build machine.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# The package is for arm64 (dpkg-shlibdeps reads the sysroot's package lists).
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
