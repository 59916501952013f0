# The share bar, menu and models run against the local service with the request layer's test set-up and the
# social screens' window and driver (SocialUiSupport).
set(ZQ_TEST_DEPS zq_test_social_ui_support zq_test_api_support zq_platform_testing)
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/social/ui")
