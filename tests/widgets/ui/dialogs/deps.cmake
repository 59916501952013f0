# The dialog tests drive the view layer; the long-listening prompt is followed through the
# play manager playing a demo book of the local service (the endpoint tests' set-up).
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support)
