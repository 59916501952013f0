# The page view draws a page as the reader shows it.
set(ZQ_BENCH_DEPS zq_ui)
