# The banner, panel, native-ad and ad-cell tests draw through the test driver and read the
# ad-network stand-in and the request layer's fakes.
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support)
