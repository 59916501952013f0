# The out order number comes from the request layer's order endpoint; the chapter purchase
# runs against the local service with the request layer's test set-up.
set(ZQ_TEST_DEPS zq_api zq_test_api_support)
