# The bar items are touched through the test driver.
set(ZQ_TEST_DEPS zq_platform_testing)
