# The post detail screen's rows.
set(ZQ_BENCH_DEPS zq_ui)
