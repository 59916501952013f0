# The out order number comes from the request layer's order endpoint.
set(ZQ_TEST_DEPS zq_api)
