# The share sheet, its platform stand-ins and the window driver.
set(ZQ_BENCH_DEPS zq_ui zq_platform_outside zq_platform_testing)
