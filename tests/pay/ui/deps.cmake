# Purchases and payments run against the local service with the request layer's test
# set-up, through the test driver and the app delegate's URL routing.
set(ZQ_TEST_DEPS zq_platform_testing PkgConfig::HTTPLIB)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API")
