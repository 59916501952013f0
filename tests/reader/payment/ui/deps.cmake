# The purchase sheet's model over a real database, against the local service.
set(ZQ_TEST_DEPS zq_reader zq_platform_testing zq_test_api_support)
