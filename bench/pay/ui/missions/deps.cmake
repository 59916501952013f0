# The points page's task list.
set(ZQ_BENCH_DEPS zq_ui)
