# The conversation screen and its letter rows.
set(ZQ_BENCH_DEPS zq_ui)
