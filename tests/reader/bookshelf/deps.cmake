# The bookshelf's stores on a real file and its requests against the local service.
set(ZQ_TEST_DEPS zq_reader zq_test_api_support)
