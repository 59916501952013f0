# The page comes from the local service, started as the tests start it.
set(ZQ_BENCH_DEPS zq_ui zq_platform_testing zq_platform_web zq_test_support Qt6::WebEngineWidgets)
