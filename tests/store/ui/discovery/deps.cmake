# The pages run against the local service with the request layer's test set-up and the
# category pages' fixture (network, virtual clock, window, test driver).
set(ZQ_TEST_DEPS zq_test_category_support zq_platform_testing)
