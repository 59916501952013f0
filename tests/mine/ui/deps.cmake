# The mine tab's screens run on the collection screens' set-up (the local service, the
# window and the test driver, a user and a recording login presenter).
set(ZQ_TEST_DEPS zq_test_social_ui_support zq_test_api_support zq_platform_testing)
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/mine/ui" "${PROJECT_SOURCE_DIR}/tests/social/ui")
