# The reader's payment screens and their models (the purchase sheet's over a real
# database), against the local service and the store stand-in, through the test driver.
set(ZQ_TEST_DEPS zq_reader zq_platform_testing zq_test_api_support)
