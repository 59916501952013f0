# The detail fetch runs against the local service with the request layer's test set-up.
set(ZQ_TEST_DEPS PkgConfig::HTTPLIB)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API")
