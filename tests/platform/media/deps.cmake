set(ZQ_TEST_DEPS zq::lame PkgConfig::HTTPLIB)
