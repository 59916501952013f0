# The control tests drive the view layer; the picture viewer asks the local service
# through the endpoint tests' setup.
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support)
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/platform/ui")
