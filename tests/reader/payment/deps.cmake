# The reader's payment records, requests and parsers, on the test's own database, against
# the local service.
set(ZQ_TEST_DEPS zq_reader zq_test_api_support)
