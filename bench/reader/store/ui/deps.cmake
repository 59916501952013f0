# The category book list screen and the cache it reads.
set(ZQ_BENCH_DEPS zq_ui zq_platform_testing zq_data SQLite::SQLite3)
