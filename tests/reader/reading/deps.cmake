# The reader's preparation, chapter windows and whole-book downloads against the local
# service, with the request layer's test set-up.
set(ZQ_TEST_DEPS zq_reader zq_test_api_support)
