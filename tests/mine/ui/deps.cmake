# The account tab runs against the local service with the payment tests' set-up (a
# logged-in user, the phone window with the root screen).
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support)
