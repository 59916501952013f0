# Precompiled headers. Parsing the Qt, standard-library and GoogleTest/GoogleMock headers
# was most of the build's CPU time, repeated in every file. Each set is compiled once, in
# a small donor target, and every target of its kind reuses it (REUSE_FROM):
#   zq_pch_library  cmake/pch/Library.h  libraries, benchmarks, the local service
#   zq_pch_test     cmake/pch/Test.h     test programs and their support library
# Reuse needs compatible flags: every consumer links Qt Core (which brings -fPIC) and
# shares the global flags, and GCC refuses a header precompiled with a macro the consumer
# lacks, so the donors take the Qt Gui/Widgets include folders without their QT_*_LIB
# definitions. -Winvalid-pch (added by CMake) warns if GCC
# ever has to fall back to parsing the headers. ZQ_PCH=OFF builds without them.

function(zq_pch_donor name header)
  cmake_parse_arguments(ARG "" "" "LINK;HEADERS_OF" ${ARGN})
  add_library(${name} OBJECT "${PROJECT_SOURCE_DIR}/cmake/pch/empty.cpp")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${name} PRIVATE ${ARG_LINK})
  foreach(lib IN LISTS ARG_HEADERS_OF)
    target_include_directories(${name} SYSTEM PRIVATE
      "$<TARGET_PROPERTY:${lib},INTERFACE_INCLUDE_DIRECTORIES>")
  endforeach()
  target_precompile_headers(${name} PRIVATE "${header}")
endfunction()

if(ZQ_PCH)
  zq_pch_donor(zq_pch_library "${PROJECT_SOURCE_DIR}/cmake/pch/Library.h"
    LINK Qt6::Core HEADERS_OF Qt6::Gui)
  if(ZQ_BUILD_TESTS)
    zq_pch_donor(zq_pch_test "${PROJECT_SOURCE_DIR}/cmake/pch/Test.h"
      LINK Qt6::Core GTest::gtest GTest::gmock HEADERS_OF Qt6::Gui Qt6::Widgets)
  endif()
endif()

# zq_use_pch(<target> library|test)
function(zq_use_pch target kind)
  if(ZQ_PCH)
    target_precompile_headers(${target} REUSE_FROM zq_pch_${kind})
  endif()
endfunction()
