# The reader's text core over a real database, against the local service with the request
# layer's test set-up.
set(ZQ_TEST_DEPS zq_reader zq_test_api_support)
