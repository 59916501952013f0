# The includes of src/ point down the tiers (see the README's Layout):
#   - core code (every folder but the ui/ ones) includes no ui/ folder except the view
#     layer, platform/ui/;
#   - the screen bases (screen/ui/) and the shared widgets (widgets/ui/) include no area's
#     ui/ folder and not the shell (app/ui/), and the shared widgets no screen base;
#   - an area's ui/ folder includes not the shell.
# The shell and the process entry (main.cpp) are on top and may include anything.
# Every include is resolved to the file the compiler would take: a quoted one beside the
# including file first, then below src/ (the one include folder of the app's code); an
# angle one below src/ only. What resolves to no file of src/ (Qt, the system, generated
# headers) has no tier. The tier of the file found is what counts, however it was named.
# Run as a test:  cmake -DROOT=<src folder> -P TierIncludes.cmake
# Its own check:  cmake -DSELFTEST=<scratch folder> -P TierIncludes.cmake
cmake_minimum_required(VERSION 3.25)

# The tier of a file of src/, by its path below src/: view (the platform layer, its view
# layer included), core, bases (the screen bases), widgets (the shared widgets), area (an
# area's screens) or shell (the shell and the process entry).
function(zq_tier file out)
  if(file MATCHES "^platform/")
    set(tier view)
  elseif(file MATCHES "^screen/ui/")
    set(tier bases)
  elseif(file MATCHES "^widgets/ui/")
    set(tier widgets)
  elseif(file MATCHES "^app/ui/" OR file STREQUAL "main.cpp")
    set(tier shell)
  elseif(file MATCHES "^([^/]+/)+ui/")
    set(tier area)
  else()
    set(tier core)
  endif()
  set(${out} ${tier} PARENT_SCOPE)
endfunction()

# The includes that point up: "<tier of the including file>><tier of the included file>".
set(zq_upward_pairs
  view>bases view>widgets view>area view>shell
  core>bases core>widgets core>area core>shell
  bases>area bases>shell
  widgets>bases widgets>area widgets>shell
  area>shell)

# The file below `root` that `written` (an include's path, `form` " or <) of `file` names,
# as a path below `root`; empty when it names none.
function(zq_resolve_include root file form written out)
  set(candidates "")
  get_filename_component(dir "${file}" DIRECTORY)
  if(form STREQUAL "\"" AND NOT dir STREQUAL "")
    list(APPEND candidates "${dir}/${written}")
  endif()
  list(APPEND candidates "${written}")
  foreach(candidate IN LISTS candidates)
    cmake_path(NORMAL_PATH candidate)
    if(candidate MATCHES "^\\.\\./" OR IS_ABSOLUTE "${candidate}")
      continue()
    endif()
    if(EXISTS "${root}/${candidate}" AND NOT IS_DIRECTORY "${root}/${candidate}")
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The upward includes below `root` into `out`, one "<file>: <include as written>" each,
# with the file it resolves to in brackets where that differs from what is written.
function(zq_upward_includes root out)
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp")
  list(SORT files)
  set(found "")
  foreach(file IN LISTS files)
    zq_tier("${file}" tier)
    if(tier STREQUAL "shell")
      continue()
    endif()
    file(STRINGS "${root}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
        continue()
      endif()
      set(form "${CMAKE_MATCH_1}")
      set(written "${CMAKE_MATCH_2}")
      zq_resolve_include("${root}" "${file}" "${form}" "${written}" included)
      if(included STREQUAL "")
        continue()
      endif()
      zq_tier("${included}" included_tier)
      if("${tier}>${included_tier}" IN_LIST zq_upward_pairs)
        if(included STREQUAL written)
          list(APPEND found "${file}: ${written}")
        else()
          list(APPEND found "${file}: ${written} (${included})")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(DEFINED SELFTEST)
  # A scratch tree: each case is a file and the include it holds; every include that names
  # a file of the tree has that file. One allowed and one upward include of every kind,
  # written every way the compiler finds a file.
  set(root "${SELFTEST}/src")
  file(REMOVE_RECURSE "${SELFTEST}")
  set(files
    platform/ui/View.h detail/ui/Screen.h reader/bookshelf/ui/Shelf.h widgets/ui/Row.h
    app/ui/Tabs.h app/ui/Delegate.h reader/framework/ui/Cell.h social/ui/Peer.h app/ui/Router.h
    screen/ui/Base.h pay/ui/Sheet.h pay/Helper.h detail/ui/cells/Cell.h base/Money.h)
  foreach(file IN LISTS files)
    file(WRITE "${root}/${file}" "#pragma once\n")
  endforeach()
  set(cases
    "base/Core.cpp|\"platform/ui/View.h\""
    "base/Core.h|\"detail/ui/Screen.h\""
    "reader/bookshelf/Store.cpp|\"reader/bookshelf/ui/Shelf.h\""
    "platform/net/Http.cpp|\"widgets/ui/Row.h\""
    "screen/ui/Base.cpp|\"widgets/ui/Row.h\""
    "screen/ui/Base2.h|\"app/ui/Tabs.h\""
    "widgets/ui/rows/Row.cpp|\"screen/ui/Base.h\""
    "widgets/ui/rows/Row.h|\"reader/framework/ui/Cell.h\""
    "widgets/ui/status/State.cpp|\"widgets/ui/Row.h\""
    "detail/ui/Screen.cpp|\"social/ui/Peer.h\""
    "detail/ui/Screen2.h|\"app/ui/Tabs.h\""
    "reader/payment/ui/Pay.cpp|\"app/ui/Router.h\""
    "app/ui/Tabs.cpp|\"detail/ui/Screen.h\""
    "main.cpp|\"app/ui/Delegate.h\""
    # Angle includes resolve below src/ as quoted ones do; a library's header has no tier.
    "pay/Angle.cpp|<detail/ui/Screen.h>"
    "widgets/ui/Angle.cpp|<app/ui/Tabs.h>"
    "widgets/ui/Angle2.cpp|<screen/ui/Base.h>"
    "pay/Library.cpp|<QString>"
    # Quoted includes beside the file, and relative ones.
    "pay/Purchase.cpp|\"ui/Sheet.h\""
    "pay/Beside.cpp|\"Helper.h\""
    "pay/ui/Up.cpp|\"../Helper.h\""
    "pay/ui/Shell.cpp|\"../../app/ui/Router.h\""
    "widgets/ui/rows/Up.cpp|\"../../../detail/ui/Screen.h\""
    "detail/ui/Down.cpp|\"cells/Cell.h\""
    "base/Outside.cpp|\"../../build/Generated.h\""
    # Written beside the file, found below src/ (no such file beside it).
    "detail/Core.cpp|\"base/Money.h\"")
  foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 file)
    list(GET pair 1 include)
    file(WRITE "${root}/${file}" "#pragma once\n#include <vector>\n  #  include ${include}\n")
  endforeach()
  zq_upward_includes("${root}" found)
  set(expected
    "base/Core.h: detail/ui/Screen.h"
    "detail/ui/Screen2.h: app/ui/Tabs.h"
    "pay/Angle.cpp: detail/ui/Screen.h"
    "pay/Purchase.cpp: ui/Sheet.h (pay/ui/Sheet.h)"
    "pay/ui/Shell.cpp: ../../app/ui/Router.h (app/ui/Router.h)"
    "platform/net/Http.cpp: widgets/ui/Row.h"
    "reader/bookshelf/Store.cpp: reader/bookshelf/ui/Shelf.h"
    "reader/payment/ui/Pay.cpp: app/ui/Router.h"
    "screen/ui/Base2.h: app/ui/Tabs.h"
    "widgets/ui/Angle.cpp: app/ui/Tabs.h"
    "widgets/ui/Angle2.cpp: screen/ui/Base.h"
    "widgets/ui/rows/Row.cpp: screen/ui/Base.h"
    "widgets/ui/rows/Row.h: reader/framework/ui/Cell.h"
    "widgets/ui/rows/Up.cpp: ../../../detail/ui/Screen.h (detail/ui/Screen.h)")
  file(REMOVE_RECURSE "${SELFTEST}")
  if(NOT found STREQUAL expected)
    string(REPLACE ";" "\n  " found "${found}")
    string(REPLACE ";" "\n  " expected "${expected}")
    message(FATAL_ERROR "upward includes: expected\n  ${expected}\nfound\n  ${found}")
  endif()
  message(STATUS "the check finds every kind of upward include and only those")
  return()
endif()

if(NOT DEFINED ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<src folder> -P TierIncludes.cmake")
endif()
zq_upward_includes("${ROOT}" found)
if(found)
  list(LENGTH found count)
  string(REPLACE ";" "\n  " found "${found}")
  message(FATAL_ERROR "${count} includes point up the tiers (core <- shared widgets <- screen bases <- areas' screens <- shell):\n  ${found}")
endif()
message(STATUS "every include of src/ points down the tiers")
