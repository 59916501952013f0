# Helpers that turn folders into libraries and tests.
#
#   zq_library(<folder below src/> DEPS ...)
#     builds src/<folder>/*.cpp (not its ui/ subfolder) into zq_<folder lower-cased, / -> _>.
#   zq_ui_library(DEPS ...)
#     builds every src/**/ui/*.cpp outside src/platform/ into zq_ui.
#   tests/<folder>/*.cpp builds into zq_test_<folder> (see tests/CMakeLists.txt).

function(zq_target_name folder out)
  string(TOLOWER "${folder}" lower)
  string(REPLACE "/" "_" lower "${lower}")
  set(${out} "zq_${lower}" PARENT_SCOPE)
endfunction()

function(zq_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  zq_target_name("${folder}" target)
  file(GLOB sources CONFIGURE_DEPENDS
    "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp"
    "${PROJECT_SOURCE_DIR}/src/${folder}/*.c")
  if(sources)
    file(GLOB headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.h")
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    zq_use_pch(${target} library)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZQ_LIBRARIES ${target})
endfunction()

function(zq_ui_library)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*/ui/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/src/platform/")
  if(sources)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*/ui/*.h")
    list(FILTER headers EXCLUDE REGEX "/src/platform/")
    add_library(zq_ui STATIC ${sources} ${headers})
    target_include_directories(zq_ui PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(zq_ui PUBLIC ${ARG_DEPS} zq_platform_ui)
    zq_use_pch(zq_ui library)
  else()
    add_library(zq_ui INTERFACE)
    target_link_libraries(zq_ui INTERFACE ${ARG_DEPS} zq_platform_ui)
  endif()
endfunction()

