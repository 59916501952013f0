# The mine and account tabs run against the local service with the request layer's test
# set-up, driven and rendered by the view layer's test driver; the mine tab's tests stand on
# the collection screens' set-up (a user, the window, a recording login presenter).
set(ZQ_TEST_DEPS zq_test_social_ui_support zq_test_api_support zq_platform_testing)
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/mine/ui" "${PROJECT_SOURCE_DIR}/tests/social/ui")
