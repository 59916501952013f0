# The download tests reuse the request-layer fixtures: the local service for every host
# role, fake network state and host lookup.
set(ZQ_TEST_DEPS zq_test_download_support)
