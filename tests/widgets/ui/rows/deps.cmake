# The row tests drive the view layer through the shared window fixture.
set(ZQ_TEST_DEPS zq_platform_testing)
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/platform/ui")
