# The premium picks run against the local service with the request layer's test set-up;
# the screens are driven and rendered by the view layer's test driver.
set(ZQ_TEST_DEPS PkgConfig::HTTPLIB zq_platform_testing)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API")
