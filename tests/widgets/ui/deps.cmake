# The view tests drive the view layer; the end-to-end list talks to the local service
# through the endpoint tests' setup.
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support)
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/platform/ui")
