# The listen-collection views and screens run against the local service with the request
# layer's test set-up; they are driven and rendered by the view layer's test driver.
set(ZQ_TEST_DEPS zq_test_social_ui_support zq_test_api_support zq_platform_testing)
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/social/ui")
