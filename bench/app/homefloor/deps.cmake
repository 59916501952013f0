# Plain Qt only: the floor holds no code of ours.
set(ZQ_BENCH_DEPS Qt6::Widgets)
set(ZQ_BENCH_TIMED OFF)
