# The book pages' records, requests and parsers; the requests against the local service.
set(ZQ_TEST_DEPS zq_reader zq_test_api_support)
