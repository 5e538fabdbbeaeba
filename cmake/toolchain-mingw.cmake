# What both builds' toolchains share: Windows as the target, the posix-threads mingw-w64
# compilers of SUITE_TRIPLE, and libraries and headers looked up only under its own root.
# The toolchain of each build sets SUITE_TRIPLE, the processor and the emulator, then
# includes this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER   ${SUITE_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SUITE_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER  ${SUITE_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${SUITE_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
