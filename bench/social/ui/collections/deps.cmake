set(ZQ_BENCH_DEPS zq_ui)
