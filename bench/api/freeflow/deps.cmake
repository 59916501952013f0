set(ZQ_BENCH_DEPS zq_api Qt6::Core)
