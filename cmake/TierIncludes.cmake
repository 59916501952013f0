# The includes of src/ point down the tiers (see the README's Layout):
#   - core code (every folder but the ui/ ones) includes no ui/ folder except the view
#     layer, platform/ui/;
#   - the screen bases (screen/ui/) and the shared widgets (widgets/ui/) include no area's
#     ui/ folder and not the shell (app/ui/);
#   - an area's ui/ folder includes not the shell.
# The shell and the process entry (main.cpp) are on top and may include anything.
# Run as a test:  cmake -DROOT=<src folder> -P TierIncludes.cmake
# Its own check:  cmake -DSELFTEST=<scratch folder> -P TierIncludes.cmake

# The upward includes below `root`, one "<file>: <include>" each, into `out`.
function(zq_upward_includes root out)
  file(GLOB_RECURSE files RELATIVE "${root}" "${root}/*.h" "${root}/*.cpp")
  list(SORT files)
  set(found "")
  foreach(file IN LISTS files)
    if(file MATCHES "^platform/")
      set(tier view)
    elseif(file MATCHES "^(screen|widgets)/ui/")
      set(tier base)
    elseif(file MATCHES "^app/ui/" OR file STREQUAL "main.cpp")
      set(tier shell)
    elseif(file MATCHES "^([^/]+/)+ui/")
      set(tier area)
    else()
      set(tier core)
    endif()
    if(tier STREQUAL "shell")
      continue()
    endif()
    file(STRINGS "${root}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        continue()
      endif()
      set(target "${CMAKE_MATCH_1}")
      # Only paths below src/ name a tier; a header beside the file or of a library has
      # no ui/ folder in its path.
      if(NOT target MATCHES "^([^/]+/)+ui/" OR target MATCHES "^platform/")
        continue()
      endif()
      set(upward OFF)
      if(tier STREQUAL "core" OR tier STREQUAL "view")
        set(upward ON)
      elseif(tier STREQUAL "base" AND NOT target MATCHES "^(screen|widgets)/ui/")
        set(upward ON)
      elseif(tier STREQUAL "area" AND target MATCHES "^app/ui/")
        set(upward ON)
      endif()
      if(upward)
        list(APPEND found "${file}: ${target}")
      endif()
    endforeach()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

if(DEFINED SELFTEST)
  # One allowed and one upward include of every kind, on a scratch tree.
  set(root "${SELFTEST}/src")
  file(REMOVE_RECURSE "${SELFTEST}")
  set(cases
    "base/Core.cpp|platform/ui/View.h"
    "base/Core.h|detail/ui/Screen.h"
    "reader/bookshelf/Store.cpp|reader/bookshelf/ui/Shelf.h"
    "platform/net/Http.cpp|widgets/ui/Row.h"
    "screen/ui/Base.cpp|widgets/ui/Row.h"
    "screen/ui/Base.h|app/ui/Tabs.h"
    "widgets/ui/rows/Row.cpp|screen/ui/Base.h"
    "widgets/ui/rows/Row.h|reader/framework/ui/Cell.h"
    "detail/ui/Screen.cpp|social/ui/Peer.h"
    "detail/ui/Screen.h|app/ui/Tabs.h"
    "reader/payment/ui/Pay.cpp|app/ui/Router.h"
    "app/ui/Tabs.cpp|detail/ui/Screen.h"
    "main.cpp|app/ui/Delegate.h")
  foreach(entry IN LISTS cases)
    string(REPLACE "|" ";" pair "${entry}")
    list(GET pair 0 file)
    list(GET pair 1 target)
    file(WRITE "${root}/${file}" "#pragma once\n#include <QString>\n  #include \"${target}\"\n")
  endforeach()
  zq_upward_includes("${root}" found)
  set(expected
    "base/Core.h: detail/ui/Screen.h"
    "detail/ui/Screen.h: app/ui/Tabs.h"
    "platform/net/Http.cpp: widgets/ui/Row.h"
    "reader/bookshelf/Store.cpp: reader/bookshelf/ui/Shelf.h"
    "reader/payment/ui/Pay.cpp: app/ui/Router.h"
    "screen/ui/Base.h: app/ui/Tabs.h"
    "widgets/ui/rows/Row.h: reader/framework/ui/Cell.h")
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
  message(FATAL_ERROR "${count} includes point up the tiers (core <- screen bases and widgets <- areas' screens <- shell):\n  ${found}")
endif()
message(STATUS "every include of src/ points down the tiers")
