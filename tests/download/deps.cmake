# The download tests reuse the request-layer fixtures: the local service for every host
# role, fake network state and host lookup.
set(ZQ_TEST_DEPS PkgConfig::HTTPLIB)
target_sources(${target} PRIVATE
  "${CMAKE_CURRENT_SOURCE_DIR}/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/API")
