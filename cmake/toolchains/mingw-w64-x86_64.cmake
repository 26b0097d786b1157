# Cross-compiling for 64-bit Windows with Debian's mingw-w64 compilers.  The
# -posix ones: the -win32 ones lack std::thread and std::mutex.
#
#   cmake -S . -B build-windows \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
#
# The static SDL2, libpng and GoogleTest that scripts/windows-deps.sh builds
# are found in VELDORIA_WINDOWS_PREFIX (build-windows-deps/prefix by
# default), zlib in the mingw-w64 sysroot.  Test programs run under Wine
# through wine-run.sh beside this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELDORIA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VELDORIA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VELDORIA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${VELDORIA_MINGW}-windres)
set(CMAKE_AR ${VELDORIA_MINGW}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${VELDORIA_MINGW}-gcc-ranlib-posix CACHE FILEPATH "")

if(NOT VELDORIA_WINDOWS_PREFIX)
  get_filename_component(VELDORIA_WINDOWS_PREFIX
    "${CMAKE_CURRENT_LIST_DIR}/../../build-windows-deps/prefix" ABSOLUTE)
endif()
set(VELDORIA_WINDOWS_PREFIX "${VELDORIA_WINDOWS_PREFIX}" CACHE PATH
  "Where the cross-built static libraries are installed")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELDORIA_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${VELDORIA_MINGW} ${VELDORIA_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries only: the programs need nothing but Windows' own DLLs.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
