# The request-layer test support (fakes, the shared local service) serves these tests too.
set(ZQ_TEST_DEPS zq_test_api_support)
