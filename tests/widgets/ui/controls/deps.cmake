# The control tests drive the view layer; the picture viewer asks the local service
# through the endpoint tests' setup.
set(ZQ_TEST_DEPS zq_platform_testing PkgConfig::HTTPLIB)
target_sources(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/API"
  "${CMAKE_CURRENT_SOURCE_DIR}/platform/ui")
