# The points page's two lists: the tasks and the points exchange.
set(ZQ_BENCH_DEPS zq_ui)
