# The post layouts of the group screens.
set(ZQ_BENCH_DEPS zq_ui)
