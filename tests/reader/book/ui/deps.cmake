# The shelf's view models and screens against the local service, through the test driver.
set(ZQ_TEST_DEPS zq_reader zq_platform_testing zq_test_api_support)
