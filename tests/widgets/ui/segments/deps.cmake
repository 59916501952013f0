# The segment tests drive the view layer through the test driver; the tracking tests
# read the recorder through the tracking tests' set-up.
set(ZQ_TEST_DEPS zq_platform_testing)
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/platform/ui"
  "${CMAKE_CURRENT_SOURCE_DIR}/tracking")
