set(ZQ_TEST_DEPS zq_test_api_support zq_data)
