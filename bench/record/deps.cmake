# The floor calls LAME directly.
set(ZQ_BENCH_DEPS zq::lame)
