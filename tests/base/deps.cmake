# The web-image tests serve images from an in-process HTTP server on 127.0.0.1.
set(ZQ_TEST_DEPS PkgConfig::HTTPLIB)
# The DES test checks the cipher library's own defaults beside ours.
list(APPEND ZQ_TEST_DEPS OpenSSL::Crypto)
