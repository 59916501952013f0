# The reader store's records, parsers and requests.
set(ZQ_TEST_DEPS zq_reader)
