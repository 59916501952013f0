# The segment views' tests drive the view layer, read the usage-tracking records (through
# the tracking tests' set-up), and load one page set from the local service through the
# endpoint tests' setup.
set(ZQ_TEST_DEPS zq_platform_testing zq_tracking zq_test_api_support)
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/platform/ui" "${CMAKE_CURRENT_SOURCE_DIR}/tracking")
