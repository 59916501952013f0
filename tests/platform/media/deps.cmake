set(ZQ_TEST_DEPS zq::lame PkgConfig::HTTPLIB zq_platform_media_qt)
