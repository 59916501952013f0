# The reader's payment screens and their models, against the local service and the store
# stand-in, through the test driver.
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support)
