# The reader store's rows and the cover-and-name grid (screen tier).
set(ZQ_BENCH_DEPS zq_ui)
