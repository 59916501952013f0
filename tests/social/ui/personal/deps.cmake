# The personal centre's screens run against the local service with the request layer's
# test set-up and the social screens' window and driver (SocialUiSupport).
set(ZQ_TEST_DEPS zq_test_api_support zq_platform_testing)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/social/ui/SocialUiSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/social/ui")
# The screens of the demo community run against a service started with its file.
target_compile_definitions(${target} PRIVATE ZQ_DEMO_COMMUNITY_FILE="${PROJECT_SOURCE_DIR}/service/demo/community.json")
