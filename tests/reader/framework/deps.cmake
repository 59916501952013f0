# Reader requests and gateways run against the local service with the request layer's
# test set-up.
set(ZQ_TEST_DEPS zq_test_api_support)
