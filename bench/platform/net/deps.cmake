find_package(CURL REQUIRED)
set(ZQ_BENCH_DEPS CURL::libcurl PkgConfig::HTTPLIB)
