# The store's rows, cells and list screens through the test driver, against the local service.
set(ZQ_TEST_DEPS zq_reader zq_platform_testing zq_test_api_support)
