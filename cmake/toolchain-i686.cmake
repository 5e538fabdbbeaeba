# The delivered build: 32-bit x86 Windows. Its tests run with Wine's 32-bit loader in a 32-bit
# Windows prefix (wine32), through a runner that reports them skipped where the machine cannot
# run 32-bit code.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(SUITE_TRIPLE i686-w64-mingw32)
set(CMAKE_C_COMPILER   ${SUITE_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SUITE_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${SUITE_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${SUITE_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run-i686.sh)
