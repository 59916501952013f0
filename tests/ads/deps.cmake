# The request-layer test support (fakes, the shared local service) serves the ad tests too.
set(ZQ_TEST_DEPS PkgConfig::HTTPLIB)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API")
