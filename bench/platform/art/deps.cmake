set(ZQ_BENCH_DEPS zq_platform_ui)
