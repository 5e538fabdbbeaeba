# The delivered build: 32-bit x86 Windows. Its tests run with Wine's 32-bit loader in a 32-bit
# Windows prefix (wine32), through a runner that reports them skipped where the machine cannot
# run 32-bit code.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(SUITE_TRIPLE i686-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run-i686.sh)
