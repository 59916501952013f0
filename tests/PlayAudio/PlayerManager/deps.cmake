# The end-to-end test plays a generated MP3 (the media tests' encoder) through the real
# engine, from a file and from the local service.
target_sources(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/platform/media/MediaFixtures.cpp")
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/platform/media")
set(ZQ_TEST_DEPS zq::lame)
# The address source asks the local service through the endpoint tests' setup.
target_sources(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/API")
list(APPEND ZQ_TEST_DEPS PkgConfig::HTTPLIB)
