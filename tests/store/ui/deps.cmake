# The topic data runs against the local service with the request layer's test set-up; the
# rows are driven and rendered by the view layer's test driver.
set(ZQ_TEST_DEPS zq_test_api_support zq_platform_testing)
