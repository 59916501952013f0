# The category pages run against the local service with the request layer's test set-up;
# the screens are driven and rendered by the view layer's test driver.
set(ZQ_TEST_DEPS zq_test_category_support zq_platform_testing)
