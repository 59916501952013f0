# Purchases and payments run against the local service with the request layer's test
# set-up, through the test driver and the app delegate's URL routing.
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support)
