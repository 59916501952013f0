set(ZQ_TEST_DEPS PkgConfig::HTTPLIB zq_data)
