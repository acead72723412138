# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 toolchain (posix threads, which
# std::thread and Qt need). Libraries and packages are looked up only in the MinGW-w64 sysroot
# and in the prefixes given as CMAKE_PREFIX_PATH (the cross-built Qt and libjpeg-turbo), never
# among the host's own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(STOWMASTER_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${STOWMASTER_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${STOWMASTER_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${STOWMASTER_MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

set(CMAKE_FIND_ROOT_PATH /usr/${STOWMASTER_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
