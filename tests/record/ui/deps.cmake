# The record manager and the recording screens run against the local service with the
# request layer's test set-up, fed by the PCM test source, and are driven by the view
# layer's test driver.
set(ZQ_TEST_DEPS zq_test_api_support zq_platform_testing)
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/record/ui")
