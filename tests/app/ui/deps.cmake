set(ZQ_TEST_DEPS zq_platform_testing)
