# Compiler set-up: ccache and mold when present, warnings on, precompiled headers, and the
# opt-in sanitizer builds.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()

option(ZQ_PCH "Precompile the Qt, standard-library and GoogleTest headers" ON)
option(ZQ_TSAN "Build with ThreadSanitizer (./test --tsan; see the README)" OFF)
option(ZQ_ASAN "Build with AddressSanitizer and UndefinedBehaviorSanitizer (./test --asan; see the README)" OFF)
if(ZQ_TSAN AND ZQ_ASAN)
  message(FATAL_ERROR "ZQ_TSAN and ZQ_ASAN exclude each other: use two build folders")
endif()

find_program(ZQ_CCACHE ccache)
find_program(ZQ_ENV env)
if(ZQ_CCACHE AND ZQ_ENV)
  # Precompiled headers hit the cache only with this sloppiness; the base directory and no
  # working-directory hash let two checkouts of the project share cached objects (paths
  # below the checkout are hashed relative to it).
  set(ZQ_COMPILER_LAUNCHER ${ZQ_ENV}
    CCACHE_SLOPPINESS=pch_defines,time_macros
    CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
    CCACHE_NOHASHDIR=1
    ${ZQ_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZQ_COMPILER_LAUNCHER})
  set(CMAKE_C_COMPILER_LAUNCHER ${ZQ_COMPILER_LAUNCHER})
  if(ZQ_PCH)
    # Lets ccache see the precompiled header in its preprocessed view of a file.
    add_compile_options(-fpch-preprocess)
  endif()
endif()

find_program(ZQ_MOLD mold)
if(ZQ_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# GCC collects its heap once it passes a size it takes from the machine's memory (some
# 128 MB here). The test and screen batches grow far past that and spent a tenth of their
# compile time collecting; collecting only above 1 GB costs them about 10% more memory.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-expand=400 --param=ggc-min-heapsize=1048576)
endif()

# Every test and benchmark program links the whole core. With split debug information the
# bulk of it stays in a .dwo file beside each object, where gdb finds it, instead of being
# copied into each of the ~140 programs: links read and write less (a clean debug build
# spent a quarter less time linking), and the tree is about 30% smaller.
option(ZQ_SPLIT_DWARF "Keep debug information beside the objects (-gsplit-dwarf)" ON)
# The sanitizers' runtime (GCC's) names file and line through its own reader of the
# program's DWARF, which finds no line of a split unit: the sanitizer builds keep their
# information in the programs.
if(ZQ_SPLIT_DWARF AND NOT ZQ_ASAN AND NOT ZQ_TSAN
   AND CMAKE_BUILD_TYPE MATCHES "^(Debug|RelWithDebInfo)$")
  add_compile_options(-gsplit-dwarf)
endif()
# How much debug information a debug build keeps. "lines" (-g1): function names and line
# tables, what a backtrace, a failed test's stack and a profile need; gdb shows the call
# stack and steps by line, but prints no local variables or types. Every compile is some
# 15-20% cheaper and the precompiled headers smaller than with "full" (-g), which a
# developer who debugs in the build folder sets once (-DZQ_DEBUG_INFO=full; ./test keeps
# the folder's choice). The sanitizer builds keep full information for their reports.
set(ZQ_DEBUG_INFO lines CACHE STRING "Debug information of a Debug build: lines (-g1) or full (-g)")
set_property(CACHE ZQ_DEBUG_INFO PROPERTY STRINGS lines full)
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND ZQ_DEBUG_INFO STREQUAL "lines" AND NOT ZQ_ASAN AND NOT ZQ_TSAN)
  # After the build type's -g, so this level is the one that counts.
  add_compile_options(-g1)
endif()
# What stays in the programs (line tables, names) is compressed as well: with zstd, except
# in the sanitizer builds. Their reports are symbolized by the runtime's own DWARF reader
# (or llvm-symbolizer, or addr2line), and none of Debian 12's reads zstd sections: every
# frame would show a function name only. zlib they all read.
include(CheckLinkerFlag)
if(ZQ_ASAN OR ZQ_TSAN)
  set(ZQ_LINK_DEBUG_COMPRESSION zlib)
else()
  set(ZQ_LINK_DEBUG_COMPRESSION zstd)
endif()
check_linker_flag(CXX "-Wl,--compress-debug-sections=${ZQ_LINK_DEBUG_COMPRESSION}"
                  ZQ_LINK_COMPRESS_${ZQ_LINK_DEBUG_COMPRESSION})
if(ZQ_LINK_COMPRESS_${ZQ_LINK_DEBUG_COMPRESSION})
  add_link_options(-Wl,--compress-debug-sections=${ZQ_LINK_DEBUG_COMPRESSION})
endif()

if(ZQ_TSAN)
  # Our code and tests instrumented; Qt and the other system libraries are not, so the
  # foundation marks its queued hand-offs (platform/foundation/HandOff.h) and
  # scripts/tsan.supp holds what remains inside those libraries. -O1 keeps runs bearable.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=thread)
endif()

if(ZQ_ASAN)
  # Memory errors, leaks and undefined behaviour in our code and tests. Every report stops
  # the program (no recovery), so it fails the test it came from. A float converted to an
  # integer it does not fit is undefined as well but not part of "undefined" in GCC: hostile
  # replies carry such numbers. -O1 keeps runs bearable. GCC's maybe-uninitialized
  # analysis reads the instrumentation's shadow checks as paths that skip a constructor
  # (inside Qt's and the standard library's inline code); the other builds keep the warning.
  set(ZQ_ASAN_FLAGS -fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all)
  add_compile_options(${ZQ_ASAN_FLAGS} -fno-omit-frame-pointer -O1 -Wno-maybe-uninitialized)
  add_link_options(${ZQ_ASAN_FLAGS})
endif()

# A release build puts every function and datum in a section of its own, so that a
# program that runs the app can drop the code nothing in it reaches (zq_link_as_the_app
# links with --gc-sections): the app's code is then smaller and what a start touches lies
# closer together. The debug and sanitizer builds keep the compiler's sections.
if(CMAKE_BUILD_TYPE STREQUAL "Release" AND NOT ZQ_ASAN AND NOT ZQ_TSAN)
  add_compile_options(-ffunction-sections -fdata-sections)
endif()

add_compile_options(-Wall -Wextra)
add_compile_definitions(QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(ZQ_DEBUG=1)
endif()
