# Cross compiling for 64-bit Windows with the MinGW-w64 POSIX-threads compilers; tests run under Wine
# through tools/wine-test.py, the cross-compiling emulator, which runs them with tools/wine-run.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT DEFINED HX_DEPS_PREFIX)
    set(HX_DEPS_PREFIX "$ENV{HOME}/.cache/hx3720/mingw-deps")
endif()
set(HX_DEPS_PREFIX "${HX_DEPS_PREFIX}" CACHE PATH "Cross-built dependencies (SQLite, libjpeg, libpng)")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${HX_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives only: the executables need no DLL beside them.
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)

get_filename_component(HX_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR "${HX_SOURCE_ROOT}/tools/wine-test.py")
