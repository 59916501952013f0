# The bid messages, which the app loads with the bid module.
set(ZQ_BENCH_DEPS zq_ads_bid)
