# Helpers that turn folders into libraries and tests.
#
#   zq_library(<folder below src/> [FOLDERS <subfolder>...] DEPS ...)
#     builds src/<folder>/*.cpp (not its ui/ subfolder) into zq_<folder lower-cased, / -> _>;
#     the FOLDERS listed (one level below the folder) build into the same library.
#   zq_ui_library(DEPS ...)
#     builds every .cpp of a ui/ folder at any depth below src/ (with its subfolders),
#     outside src/platform/, into zq_ui.
#   tests/<folder>/*.cpp builds into zq_test_<folder> (see tests/CMakeLists.txt).

function(zq_target_name folder out)
  string(TOLOWER "${folder}" lower)
  string(REPLACE "/" "_" lower "${lower}")
  set(${out} "zq_${lower}" PARENT_SCOPE)
endfunction()

function(zq_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS;FOLDERS" ${ARGN})
  zq_target_name("${folder}" target)
  set(source_globs "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/src/${folder}/*.c")
  set(header_globs "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
  foreach(sub IN LISTS ARG_FOLDERS)
    list(APPEND source_globs "${PROJECT_SOURCE_DIR}/src/${folder}/${sub}/*.cpp")
    list(APPEND header_globs "${PROJECT_SOURCE_DIR}/src/${folder}/${sub}/*.h")
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${source_globs})
  if(sources)
    file(GLOB headers CONFIGURE_DEPENDS ${header_globs})
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    zq_use_pch(${target} library)
    zq_unity(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZQ_LIBRARIES ${target})
endfunction()

# The files *.<extension> below `root` that lie in a ui/ folder at any depth (or below one),
# except under platform/. A recursive glob only recurses below its last folder, so
# "src/*/ui/*.cpp" would miss src/<area>/<sub>/ui/: every file is taken and sorted here.
# A fourth argument ONCE skips re-checking the glob at build time (for scratch trees).
function(zq_ui_files root extension out)
  if(ARGV3 STREQUAL "ONCE")
    file(GLOB_RECURSE files "${root}/*.${extension}")
  else()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${root}/*.${extension}")
  endif()
  set(kept "")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${root}" "${file}")
    if(relative MATCHES "^[^/]+/(.+/)?ui/" AND NOT relative MATCHES "^platform/")
      list(APPEND kept "${file}")
    endif()
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()

# Checked at configure time on a scratch tree: a nested area's ui/ folder goes to zq_ui,
# the area's own core files and the platform's ui/ stay out.
function(zq_check_ui_files)
  set(root "${CMAKE_BINARY_DIR}/ui-folder-check/src")
  file(REMOVE_RECURSE "${root}")
  foreach(file app/ui/Root.cpp app/ui/cells/Cell.cpp reader/bookshelf/ui/Shelf.cpp
               reader/bookshelf/Store.cpp platform/ui/View.cpp app/Core.cpp)
    file(WRITE "${root}/${file}" "")
  endforeach()
  zq_ui_files("${root}" cpp files ONCE)
  set(found "")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${root}" "${file}")
    list(APPEND found "${relative}")
  endforeach()
  list(SORT found)
  set(expected app/ui/Root.cpp app/ui/cells/Cell.cpp reader/bookshelf/ui/Shelf.cpp)
  if(NOT found STREQUAL expected)
    message(FATAL_ERROR "ui/ folders: expected ${expected} in zq_ui, found ${found}")
  endif()
  file(REMOVE_RECURSE "${CMAKE_BINARY_DIR}/ui-folder-check")
endfunction()

function(zq_ui_library)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  zq_check_ui_files()
  zq_ui_files("${PROJECT_SOURCE_DIR}/src" cpp sources)
  if(sources)
    zq_ui_files("${PROJECT_SOURCE_DIR}/src" h headers)
    add_library(zq_ui STATIC ${sources} ${headers})
    target_include_directories(zq_ui PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(zq_ui PUBLIC ${ARG_DEPS} zq_platform_ui)
    zq_use_pch(zq_ui library)
    zq_unity(zq_ui)
    set_target_properties(zq_ui PROPERTIES ZQ_MOCS_WITH_PCH ON)
    # The screens reach the shell through ZQShell (src/screen/ui/), which the shell hands
    # over during static initialisation (src/app/ui/ZQAppShell.cpp). No screen names the
    # shell, so its file is kept in every program that links the screens by this symbol.
    target_link_options(zq_ui INTERFACE "LINKER:--undefined=zq_app_shell_handed_over")
  else()
    add_library(zq_ui INTERFACE)
    target_link_libraries(zq_ui INTERFACE ${ARG_DEPS} zq_platform_ui)
  endif()
endfunction()


# zq_module(<name> <library>)
#   builds the whole of <library> into the plugin libzq_module_<name>.so in ZQ_MODULE_DIR,
#   loaded on first use by zq::Module (src/platform/foundation/Module.h). The plugin links
#   the core libraries it needs as well, but at run time the program's exported copies
#   take precedence, so the core exists once in the process.
function(zq_module name library)
  set(target zq_module_${name})
  add_library(${target} MODULE "${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp")
  set_target_properties(${target} PROPERTIES AUTOMOC OFF LIBRARY_OUTPUT_DIRECTORY "${ZQ_MODULE_DIR}")
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  set_property(GLOBAL APPEND PROPERTY ZQ_MODULES ${target})
endfunction()

# zq_write_start_order(<file>)
#   writes, once per configure, the linker script that puts the functions of
#   cmake/start-order.txt, in its order, in one output section before the rest of the code.
function(zq_write_start_order file)
  get_property(written GLOBAL PROPERTY ZQ_START_ORDER_WRITTEN)
  set(list "${PROJECT_SOURCE_DIR}/cmake/start-order.txt")
  set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${list}")
  if(written)
    return()
  endif()
  file(STRINGS "${list}" names)
  list(TRANSFORM names REPLACE "^(.+)$" "    *(.text.\\1)")
  list(JOIN names "\n" body)
  file(CONFIGURE OUTPUT "${file}" CONTENT "SECTIONS\n{\n  .text.start_order :\n  {\n${body}\n  }\n}\nINSERT BEFORE .text;\n" @ONLY)
  set_property(GLOBAL PROPERTY ZQ_START_ORDER_WRITTEN TRUE)
endfunction()

# zq_link_as_the_app(<target>)
#   links a program that runs the app (the app itself, and the benchmark that walks its
#   screens in its own process) the way the app ships, so that what such a program keeps
#   resident of its own file is what the app keeps. Call it after every zq_module.
#
#   What a start keeps resident of its own program: the code the compiler marks cold
#   (.text.unlikely) and the static initialisers are laid out apart from the rest, so a
#   start touches fewer pages of code; and the relative relocations (1.3 MB, every one read
#   at every start) are packed. mold 1.x packs none that glibc accepts, so the app links
#   with the GNU linker where that packs them, else with mold keeping the sections apart
#   (7.8 MB of code resident after a start became 5.7 MB, and 2.9 MB of tables 1.3 MB).
#
#   A release build leaves out the code and data nothing reaches (--gc-sections).
#
#   The program exports only the symbols its modules share with it (cmake/ExportList.cmake),
#   not all 35,000 of its own: a start then reads a symbol table a tenth of the size (1.3 MB
#   less of the program resident at the first frame). The sanitizer builds export all.
#
#   A release build with the GNU linker lays the functions that a start and the first walk
#   over the screens run (cmake/start-order.txt, in the order they first run) side by side
#   before the rest of the code. The kernel maps a program's code in blocks of 64 KB around
#   each page that runs, so the ~4,600 functions spread over 11 MB kept 9.5 MB of the
#   program resident on the home page; laid together, 3.6 MB.
function(zq_link_as_the_app target)
  get_property(zq_modules GLOBAL PROPERTY ZQ_MODULES)
  add_dependencies(${target} ${zq_modules})
  if(ZQ_ASAN OR ZQ_TSAN)
    return()
  endif()
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=bfd)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" ZQ_LINK_PACKED_RELOCATIONS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  if(ZQ_LINK_PACKED_RELOCATIONS)
    target_link_options(${target} PRIVATE -fuse-ld=bfd -Wl,-z,pack-relative-relocs)
  elseif(ZQ_MOLD)
    target_link_options(${target} PRIVATE -Wl,-z,keep-text-section-prefix)
  endif()
  if(CMAKE_BUILD_TYPE STREQUAL "Release")
    # The code and data that nothing reaches from the program, its static initialisers or
    # the names it exports to its modules are left out (cmake/Toolchain.cmake gives each
    # its own section): 0.6 MB less code, and the home page's peak 0.6 MB lower.
    target_link_options(${target} PRIVATE -Wl,--gc-sections)
  endif()
  set(link_depends "")
  if(CMAKE_BUILD_TYPE STREQUAL "Release" AND ZQ_LINK_PACKED_RELOCATIONS)
    # The functions a start and the first screens run lie side by side at the front of the
    # code (cmake/start-order.txt, written by scripts/start-order), which the GNU linker
    # takes as a script added to its own.
    set(order_script "${CMAKE_BINARY_DIR}/start-order.ld")
    zq_write_start_order("${order_script}")
    target_link_options(${target} PRIVATE "LINKER:-T,${order_script}")
    list(APPEND link_depends "${order_script}")
  endif()
  set(export_list "${CMAKE_BINARY_DIR}/dunecast.exports")
  if(NOT TARGET zq_app_exports)
    set(module_files "")
    foreach(module IN LISTS zq_modules)
      string(APPEND module_files "$<TARGET_FILE:${module}>|")
    endforeach()
    add_custom_command(OUTPUT "${export_list}"
      COMMAND "${CMAKE_COMMAND}" -DNM=${CMAKE_NM} -DOUT=${export_list} "-DMODULES=${module_files}"
              -P "${PROJECT_SOURCE_DIR}/cmake/ExportList.cmake"
      DEPENDS ${zq_modules} "${PROJECT_SOURCE_DIR}/cmake/ExportList.cmake"
      VERBATIM)
    add_custom_target(zq_app_exports DEPENDS "${export_list}")
  endif()
  add_dependencies(${target} zq_app_exports)
  list(APPEND link_depends "${export_list}")
  set_target_properties(${target} PROPERTIES ENABLE_EXPORTS OFF LINK_DEPENDS "${link_depends}")
  target_link_options(${target} PRIVATE "LINKER:--dynamic-list=${export_list}")
endfunction()
