# The mine tab's first screen.
set(ZQ_BENCH_DEPS zq_ui zq_platform_testing)
