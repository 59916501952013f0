set(ZQ_BENCH_DEPS Qt6::Core)
