# Compiler set-up: ccache and mold when present, warnings on.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Debug CACHE STRING "Build type" FORCE)
endif()

find_program(ZQ_CCACHE ccache)
if(ZQ_CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ZQ_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${ZQ_CCACHE})
endif()

find_program(ZQ_MOLD mold)
if(ZQ_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra)
add_compile_definitions(QT_NO_KEYWORDS QT_USE_QSTRINGBUILDER)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(ZQ_DEBUG=1)
endif()
