# Cross-building for 64-bit Windows with Debian's MinGW-w64 (POSIX threads), the programs
# run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
# The libraries Debian has no MinGW-w64 build of (FreeType, and Brotli for WOFF2 fonts), built
# from Debian's sources by scripts/install-windows-libraries.sh; pkg-config looks only there.
get_filename_component(DRELVO_WINDOWS_LIBRARIES
    ${CMAKE_CURRENT_LIST_DIR}/../build-windows-libraries/prefix ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${DRELVO_WINDOWS_LIBRARIES})
set(ENV{PKG_CONFIG_LIBDIR} ${DRELVO_WINDOWS_LIBRARIES}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Statically linked, so a program needs no DLL beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
