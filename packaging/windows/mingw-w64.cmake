# Cross build for 64-bit Windows with Debian's mingw-w64 compiler, the
# posix-threads flavour: std::thread and std::mutex need its winpthreads.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KALYX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KALYX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KALYX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KALYX_MINGW}-windres)
set(CMAKE_AR ${KALYX_MINGW}-gcc-ar-posix)
set(CMAKE_RANLIB ${KALYX_MINGW}-gcc-ranlib-posix)

# Libraries and headers come from the mingw sysroot (and the cross Qt, added by
# its own toolchain file); programs run at build time from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KALYX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config would hand out Linux libraries.
set(PKG_CONFIG_EXECUTABLE "" CACHE FILEPATH "no pkg-config for the Windows build" FORCE)
