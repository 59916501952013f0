# The screens are driven against the local service through the request layer's test
# set-up (fakes, the shared local service).
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support)
