# The end-to-end test plays a generated MP3 (the media tests' encoder) through the real
# engine, from a file and from the local service; the address source asks the local
# service through the endpoint tests' setup.
set(ZQ_TEST_DEPS zq_test_media_support zq_test_playmanager_support zq_test_api_support)
