# Build conventions shared by every module of the suite: warnings, static runtime,
# where delivered files go, and how test programs are registered with ctest.

if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(SUITE_ARCH x86_64)
else()
    set(SUITE_ARCH i686)
endif()

# Both builds have their tests: the delivered 32-bit one and the 64-bit one. Their ctest
# names end in the architecture (kit_tests_i686, kit_tests_x86_64).
option(SUITE_BUILD_TESTS "Build the test programs" ON)

add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0800)
add_compile_options($<$<COMPILE_LANGUAGE:CXX,C>:-Wall> $<$<COMPILE_LANGUAGE:CXX,C>:-Wextra>
                    $<$<COMPILE_LANGUAGE:CXX,C>:-Wno-unused-parameter>
                    $<$<COMPILE_LANGUAGE:CXX,C>:-Wno-missing-field-initializers>)
# The posix runtime otherwise needs libwinpthread-1.dll beside every program.
add_link_options(-static -static-libgcc -static-libstdc++)
# Floating point on i686 as on x86_64 (SSE2, every value rounded to its own type): the x87
# unit keeps intermediate results at 80 bits, so the same geometry could come out a pixel
# apart between the two builds, and differently again wherever the optimiser spills.
if(SUITE_ARCH STREQUAL "i686")
    add_compile_options($<$<COMPILE_LANGUAGE:CXX,C>:-msse2> $<$<COMPILE_LANGUAGE:CXX,C>:-mfpmath=sse>)
endif()

# The program folders as a user installs them: one per program of the suite.
set(SUITE_OUTPUT_DIR ${CMAKE_BINARY_DIR}/out)
set(SUITE_DOCK_DIR ${SUITE_OUTPUT_DIR}/Tolvane)
set(SUITE_MINIATURE_DIR ${SUITE_OUTPUT_DIR}/Vistrel)
set(SUITE_SHADOW_DIR ${SUITE_OUTPUT_DIR}/Sorvel)

# suite_deliver(target DIR <folder>)
# Puts a delivered program or library into its program folder (or a subfolder of it).
function(suite_deliver target)
    cmake_parse_arguments(ARG "" "DIR;NAME" "" ${ARGN})
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${ARG_DIR}
        LIBRARY_OUTPUT_DIRECTORY ${ARG_DIR}
        PREFIX "")
    if(ARG_NAME)
        set_target_properties(${target} PROPERTIES OUTPUT_NAME ${ARG_NAME})
    endif()
endfunction()

# suite_copy_data(<source dir or file> <destination dir>)
# Copies run-time data into a program folder at build time.
function(suite_copy_data name source destination)
    add_custom_target(${name} ALL
        COMMAND ${CMAKE_COMMAND} -E make_directory ${destination}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${source} ${destination}
        COMMENT "Copying ${name}")
endfunction()

# ctest runs whatever a build registers: the test programs, and the export checks that
# every build has.
enable_testing()
if(SUITE_BUILD_TESTS AND NOT TARGET gtest)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# suite_add_test(<name> SOURCES ... [LIBS ...] [ENV VAR=value ...] [SERIAL] [TIMEOUT s]
#                [GUI] [NO_MAIN] [DESKTOP] [ALSO_ON_WIN64])
# One test program, one ctest entry: every start of Wine costs about a second.
# GUI programs get -mwindows; SERIAL ones run alone (they need the foreground or the pointer).
# DESKTOP runs the program inside a Wine virtual desktop, where hiding or destroying an
# active window does not wait about 2 s for a window manager; the exit code does not come
# through explorer there, so gtest's summary lines decide.
# The i686 tests run on a 32-bit Windows, as the product's users do; ALSO_ON_WIN64 runs the
# i686 program once more on a 64-bit Windows (<name>_win64_i686), where the programs beside
# the delivered build are 64-bit and out of its hook libraries' reach.
function(suite_add_test name)
    if(NOT SUITE_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "SERIAL;GUI;NO_MAIN;DESKTOP;ALSO_ON_WIN64" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
    set(test ${name}_${SUITE_ARCH})
    add_executable(${name} ${ARG_SOURCES})
    # Helpers every test program may use (test-support/: starting Unix programs).
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/test-support)
    if(ARG_NO_MAIN)
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} gmock gtest)
    else()
        target_link_libraries(${name} PRIVATE ${ARG_LIBS} gmock gtest_main)
    endif()
    set(tests ${test})
    set(win64_test ${name}_win64_${SUITE_ARCH})
    if(ARG_ALSO_ON_WIN64 AND SUITE_ARCH STREQUAL "i686")
        list(APPEND tests ${win64_test})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 300)
    endif()
    foreach(entry ${tests})
        if(ARG_DESKTOP)
            add_test(NAME ${entry}
                     COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} explorer /desktop=${name},1280x1024
                             $<TARGET_FILE:${name}>
                     WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
            set_tests_properties(${entry} PROPERTIES
                PASS_REGULAR_EXPRESSION "\\[  PASSED  \\]"
                FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\]")
        else()
            add_test(NAME ${entry} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
        endif()
        # The emulator answers 77 without starting the program where this machine cannot run
        # the build's code (see scripts/wine-run-i686.sh): ctest then lists the test as skipped.
        set_tests_properties(${entry} PROPERTIES TIMEOUT ${ARG_TIMEOUT} SKIP_RETURN_CODE 77)
        set(environment ${ARG_ENV})
        if("${entry}" STREQUAL "${win64_test}")
            list(APPEND environment SUITE_WINDOWS=win64)
        endif()
        if(environment)
            set_tests_properties(${entry} PROPERTIES ENVIRONMENT "${environment}")
        endif()
        if(ARG_SERIAL)
            set_tests_properties(${entry} PROPERTIES RUN_SERIAL ON)
        endif()
    endforeach()
endfunction()

# suite_add_benchmark(<name> SOURCES ... [LIBS ...])
# A program that prints figures; scripts/bench.sh runs them. Never a timed test.
function(suite_add_benchmark name)
    if(NOT SUITE_BUILD_TESTS)
        return()
    endif()
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/test-support)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()

# The checks below run scripts/check-dll.py. Found once here: each search starts the
# interpreter several times, and the build configures on every run.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

if(SUITE_ARCH STREQUAL "x86_64")
    set(SUITE_OBJDUMP x86_64-w64-mingw32-objdump)
    set(SUITE_DLLTOOL x86_64-w64-mingw32-dlltool)
else()
    set(SUITE_OBJDUMP i686-w64-mingw32-objdump)
    set(SUITE_DLLTOOL i686-w64-mingw32-dlltool)
endif()

# suite_check_pe(target MODE <exports|imports|no-imports|entry-zero> [ARGS ...])
# Fails the build when a binary's export or import table is not exactly as expected
# (through scripts/check-dll.py; imports take the DLL name first, then the names).
function(suite_check_pe target)
    cmake_parse_arguments(ARG "" "MODE" "ARGS" ${ARGN})
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-dll.py ${SUITE_OBJDUMP}
                $<TARGET_FILE:${target}> --${ARG_MODE} ${ARG_ARGS}
        VERBATIM)
endfunction()

# suite_add_dll_check(<name> FILE <path below out/> ARGS ... [I686_ARGS ...] [X86_64_ARGS ...])
# A ctest entry of this build that checks one of its delivered DLLs with objdump (exports,
# ordinals, section flags, resources; see scripts/check-dll.py). It needs no Wine, so it
# runs even where the build's programs cannot, and is there without the test programs too.
function(suite_add_dll_check name)
    cmake_parse_arguments(ARG "" "FILE" "ARGS;I686_ARGS;X86_64_ARGS" ${ARGN})
    string(TOUPPER ${SUITE_ARCH} upper)
    add_test(NAME ${name}_${SUITE_ARCH}
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-dll.py ${SUITE_OBJDUMP}
                ${SUITE_OUTPUT_DIR}/${ARG_FILE} ${ARG_ARGS} ${ARG_${upper}_ARGS})
endfunction()

# suite_plain_exports(<target> ...)
# Exports a test library's WINAPI functions under their plain names on i686 too
# (OnCreate, not OnCreate@16), as the foreign libraries they stand in for do.
function(suite_plain_exports)
    if(SUITE_ARCH STREQUAL "i686")
        foreach(target ${ARGN})
            target_link_options(${target} PRIVATE -Wl,--kill-at)
        endforeach()
    endif()
endfunction()

# suite_write_def(<output> ENTRIES Name@N ...)
# Writes a module-definition file that exports WINAPI functions by their plain names: on
# i686 "Name = Name@N" (the stdcall decoration stays inside), on x86_64 just "Name".
# Entries without "@" (cdecl) are plain on both.
function(suite_write_def output)
    cmake_parse_arguments(ARG "" "" "ENTRIES" ${ARGN})
    set(text "EXPORTS\n")
    foreach(entry ${ARG_ENTRIES})
        string(REGEX REPLACE "@.*$" "" plain "${entry}")
        if(SUITE_ARCH STREQUAL "i686" AND NOT plain STREQUAL entry)
            string(APPEND text "    ${plain} = ${entry}\n")
        else()
            string(APPEND text "    ${plain}\n")
        endif()
    endforeach()
    file(GENERATE OUTPUT ${output} CONTENT "${text}")
endfunction()
