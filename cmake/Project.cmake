# Settings every target of the project shares, and the helpers the folders use to declare their
# libraries, test executables and fuzz targets.

if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    set(HX_WINDOWS ON)
else()
    set(HX_WINDOWS OFF)
endif()

option(HX_SANITIZE "Build the native tree with AddressSanitizer and UBSan" ON)
option(HX_FUZZ "Build fuzz targets with libFuzzer (needs clang)" OFF)

# Debug builds carry line tables, which is what backtraces and the sanitizers' reports read: full debug
# information makes every compile a quarter slower and serves only a debugger's look at variables.
set(HX_DEBUG_INFO lines CACHE STRING "Debug information of Debug builds: lines, or full for a debugger")
set_property(CACHE HX_DEBUG_INFO PROPERTY STRINGS lines full)
if(HX_DEBUG_INFO STREQUAL "lines")
    set(CMAKE_C_FLAGS_DEBUG -g1)
    set(CMAKE_CXX_FLAGS_DEBUG -g1)
endif()

# Flags for the project's own code only; third-party code (GoogleTest) keeps its defaults. Narrow literals
# are code page 936, as the program's texts are; clang can only encode them as UTF-8, so a tree built with
# it (the fuzz tree) keeps UTF-8 literals: other bytes in a few texts, the same parsing paths.
set(HX_COMPILE_OPTIONS -Wall -Wextra -Wno-unused-parameter)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND HX_COMPILE_OPTIONS -fexec-charset=CP936)
    # GCC 12 sees overlapping copies in the C++ library's own string assignment and insertion once they are
    # inlined (a known false positive of that version); unoptimised builds keep the warning for our own copies.
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        list(APPEND HX_COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Wno-restrict>)
    endif()
endif()
set(HX_LINK_OPTIONS "")
set(HX_COMPILE_DEFINITIONS "")
# LLVM's linker: GNU ld took minutes to link a program of the whole stack with its debug information (the
# MinGW-w64 driver cannot be told to use another linker, so its linker step is swapped by a spec file).
find_program(HX_LLD ld.lld REQUIRED)
# And its archiver: GNU ar and ranlib take minutes over a library's unity objects with their debug
# information (worst in the Windows tree), llvm-ar seconds.
find_program(HX_LLVM_AR llvm-ar REQUIRED)
find_program(HX_LLVM_RANLIB llvm-ranlib REQUIRED)
set(CMAKE_AR ${HX_LLVM_AR})
set(CMAKE_RANLIB ${HX_LLVM_RANLIB})
if(HX_WINDOWS)
    set(HX_LLD_SPECS ${CMAKE_BINARY_DIR}/lld.specs)
    file(CONFIGURE OUTPUT ${HX_LLD_SPECS} CONTENT "*linker:\n${HX_LLD}\n\n")
    # lld reserves 1 MiB of stack for the main thread where GNU ld reserved 2 MiB; deep recursion (a pattern of
    # a thousand nested groups) overflows the smaller one, and under Wine that hangs the program.
    list(APPEND HX_LINK_OPTIONS -specs=${HX_LLD_SPECS} -Wl,--stack,0x200000)
else()
    list(APPEND HX_LINK_OPTIONS -fuse-ld=lld)
endif()
if(HX_WINDOWS)
    list(APPEND HX_COMPILE_DEFINITIONS UNICODE _UNICODE _WIN32_WINNT=0x0601 WINVER=0x0601)
    # A unity batch of a large library holds more than the 32,767 sections of a plain COFF object.
    list(APPEND HX_COMPILE_OPTIONS -Wa,-mbig-obj)
    list(APPEND HX_LINK_OPTIONS -static -static-libgcc -static-libstdc++)
    # Sections aligned to pages in the file can be mapped as they stand; at the default 512 bytes the
    # loader under Wine reads and copies the whole image at every start (for the program about 45 ms before
    # its process exists and as much again before its entry).
    list(APPEND HX_LINK_OPTIONS -Wl,--file-alignment=4096)
elseif(HX_FUZZ)
    # The whole program, GoogleTest included, is instrumented alike, and optimised a little: the fuzzer's
    # speed is its depth.
    add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined -O1 -g)
    add_link_options(-fsanitize=address,undefined)
elseif(HX_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# Unity builds: a unit built on the Win32 base parses about 150,000 lines of system headers (<windows.h> with
# the compiler's intrinsics, the standard library) around a few thousand of its own, so each target compiles
# its sources eight to a compiler run: a sixth of the processor time, and a changed file recompiles with
# seven others in about the time it took alone. Sources with compile options of their own stay apart.
# Configure with -DCMAKE_UNITY_BUILD=OFF to compile each file alone (e.g. to see that it includes what it uses).
if(NOT DEFINED CMAKE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
endif()
# GCC takes a source a batch includes for a header that several files could include, and so warns of its
# classes whose fields have file-local types; each source is in one batch only.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND HX_COMPILE_OPTIONS -Wno-subobject-linkage)
endif()

# hx_unity_groups(TARGET GROUP NAME SOURCES... [GROUP NAME SOURCES...]): batches a target's sources by the
# named groups instead of eight at a time, for units that must not meet; sources in no group compile alone.
function(hx_unity_groups target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
    set(expect_name FALSE)
    foreach(arg IN LISTS ARGN)
        if(arg STREQUAL "GROUP")
            set(expect_name TRUE)
        elseif(expect_name)
            set(group ${arg})
            set(expect_name FALSE)
        else()
            set_source_files_properties(${arg} PROPERTIES UNITY_GROUP ${target}_${group})
        endif()
    endforeach()
endfunction()

function(hx_apply_settings target)
    target_compile_options(${target} PRIVATE ${HX_COMPILE_OPTIONS})
    target_compile_definitions(${target} PRIVATE ${HX_COMPILE_DEFINITIONS})
    target_link_options(${target} PRIVATE ${HX_LINK_OPTIONS})
endfunction()

# hx_library(name SOURCES ... [DEPENDS ...]) - a static library of the project.
# Its folder's parent is the include root, so units include "platform/rtl/SysUtils.h".
function(hx_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
    hx_apply_settings(${name})
    hx_layer_target(${name})
    hx_uses_desktop(uses_desktop ${ARG_DEPENDS})
    if(uses_desktop)
        set_target_properties(${name} PROPERTIES HX_USES_DESKTOP ON)
    endif()
endfunction()

# Window focus and activation are one per display: tests whose code makes windows (the libraries marked
# HX_USES_DESKTOP and everything built on them) take turns on it instead of stealing focus from each other.
function(hx_uses_desktop result)
    set(${result} OFF PARENT_SCOPE)
    foreach(dependency IN LISTS ARGN)
        if(TARGET ${dependency})
            get_target_property(uses ${dependency} HX_USES_DESKTOP)
            if(uses)
                set(${result} ON PARENT_SCOPE)
            endif()
        endif()
    endforeach()
endfunction()

# hx_executable(name [WIN32] SOURCES ... [DEPENDS ...]) - a program of the project.
function(hx_executable name)
    cmake_parse_arguments(ARG "WIN32" "" "SOURCES;DEPENDS" ${ARGN})
    if(ARG_WIN32 AND HX_WINDOWS)
        add_executable(${name} WIN32 ${ARG_SOURCES})
        target_link_options(${name} PRIVATE -municode)  # the entry point is wWinMain
    else()
        add_executable(${name} ${ARG_SOURCES})
    endif()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    hx_apply_settings(${name})
    hx_layer_target(${name})
    if(HX_WINDOWS)
        hx_check_program_resources(${name})
        # Once every folder has declared its libraries, the program gets their resources.
        # (A deferred call reads its arguments only when it runs, hence the name is spelled out here.)
        cmake_language(EVAL CODE
            "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL hx_program_resources [[${name}]])")
    endif()
endfunction()

# Every ctest entry has a time limit, so a hang fails that entry instead of holding up the whole run. It is
# generous: the longest entries take a minute or two, several on a loaded two-core machine.
set(HX_TEST_TIMEOUT 900)

# Gives the calling folder's tests that set no limit of their own the default one, once the folder has
# declared them all.
function(hx_limit_test_times)
    get_directory_property(deferred HX_TEST_TIMES_LIMITED)
    if(NOT deferred)
        set_directory_properties(PROPERTIES HX_TEST_TIMES_LIMITED ON)
        cmake_language(DEFER CALL hx_apply_test_time_limits)
    endif()
endfunction()

function(hx_apply_test_time_limits)
    get_directory_property(tests TESTS)
    foreach(test IN LISTS tests)
        get_test_property(${test} TIMEOUT timeout)
        if(NOT timeout)
            set_tests_properties(${test} PROPERTIES TIMEOUT ${HX_TEST_TIMEOUT})
        endif()
    endforeach()
endfunction()

# hx_test(name SOURCES ... [DEPENDS ...] [LABELS ...] [ENVIRONMENT ...]) - one test executable per
# library folder, registered as one ctest entry: each Wine process start costs about half a second,
# so the entry runs every case of the executable.
function(hx_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LABELS;ENVIRONMENT" ${ARGN})
    hx_executable(${name} SOURCES ${ARG_SOURCES} DEPENDS ${ARG_DEPENDS} hx_gtest_main)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "${ARG_ENVIRONMENT}")
    hx_limit_test_times()
    if(HX_WINDOWS)
        # A crash under Wine can end the test program with status 0 (seen on the main thread of a program
        # with window threads); Wine's own report of it marks the run failed.
        set_tests_properties(${name} PROPERTIES FAIL_REGULAR_EXPRESSION "wine: Unhandled")
    endif()
    hx_uses_desktop(uses_desktop ${ARG_DEPENDS})
    if(uses_desktop)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK desktop)
    endif()
endfunction()

# hx_fuzz_target(name SOURCES ... [DEPENDS ...] [SEEDS ...] [REPLAYS n]) - a parser fuzz target, native
# tree only.
# With HX_FUZZ (clang) it links libFuzzer and lists itself and its seeds in fuzz-targets/ of the tree for
# tools/fuzz.sh; otherwise it links a replay driver that feeds the target a fixed set of pseudo-random
# inputs, so every test run exercises it under the sanitizers. SEEDS are input files (relative to the
# calling folder) the replay test runs first and the fuzzer starts from: valid inputs reach deeper than
# random bytes, and past findings stay checked. REPLAYS lowers the number of pseudo-random inputs (3000)
# for a target whose every input costs much.
function(hx_fuzz_target name)
    cmake_parse_arguments(ARG "" "REPLAYS" "SOURCES;DEPENDS;SEEDS" ${ARGN})
    if(HX_WINDOWS)
        return()
    endif()
    set(seeds)
    foreach(seed ${ARG_SEEDS})
        list(APPEND seeds ${CMAKE_CURRENT_SOURCE_DIR}/${seed})
    endforeach()
    if(HX_FUZZ)
        hx_executable(${name} SOURCES ${ARG_SOURCES} DEPENDS ${ARG_DEPENDS})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
        list(JOIN seeds "\n" seed_lines)
        file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets/${name}.txt
             CONTENT "$<TARGET_FILE:${name}>\n${seed_lines}\n")
    else()
        hx_executable(${name} SOURCES ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tools/fuzz/ReplayDriver.cpp
                      ${PROJECT_SOURCE_DIR}/tools/testing/Mutations.cpp DEPENDS ${ARG_DEPENDS})
        set(replays)
        if(ARG_REPLAYS)
            set(replays -runs=${ARG_REPLAYS})
        endif()
        add_test(NAME ${name} COMMAND ${name} ${replays} ${seeds})
        set_tests_properties(${name} PROPERTIES LABELS fuzz)
        hx_limit_test_times()
    endif()
endfunction()
