# The codec benchmark's floors call the cipher library directly.
set(ZQ_BENCH_DEPS OpenSSL::Crypto)
