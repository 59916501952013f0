# The open-screen ad manager and the stores it reads.
set(ZQ_BENCH_DEPS zq_ads zq_data SQLite::SQLite3)
