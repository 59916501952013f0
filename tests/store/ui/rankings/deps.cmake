# The ranking and topic screens run against the local service with the request layer's
# test set-up and the category pages' shared fixture; the test driver renders them.
set(ZQ_TEST_DEPS zq_test_category_support zq_platform_testing)
