# The test build: 64-bit Windows, run under wine64.
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(SUITE_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
