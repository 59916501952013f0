# The store's rows and cells through the test driver.
set(ZQ_TEST_DEPS zq_reader zq_platform_testing)
