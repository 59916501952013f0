# The dialog tests drive the view layer; the long-listening prompt is followed through the
# play manager playing a demo book of the local service (the endpoint tests' set-up).
set(ZQ_TEST_DEPS zq_platform_testing PkgConfig::HTTPLIB)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API")
