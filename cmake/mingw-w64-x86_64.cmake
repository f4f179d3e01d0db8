# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (posix threads, which std::thread needs).
# Used both for Hangarix and for the Qt that scripts/windows-build makes; Qt records this file's path, so
# that script keeps a copy of it beside the Qt it installs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HX_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HX_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HX_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${HX_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HX_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest runs the test programs through Wine.
find_program(HX_WINE NAMES wine64 wine)
if(HX_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${HX_WINE})
endif()
