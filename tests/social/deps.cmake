# The collection sync runs against the local service with the request layer's test
# set-up; logins go through the account operations.
set(ZQ_TEST_DEPS PkgConfig::HTTPLIB zq_account_requests)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API")
