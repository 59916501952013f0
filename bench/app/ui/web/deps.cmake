# The page comes from the local service, started as the tests start it.
set(ZQ_BENCH_DEPS zq_ui zq_platform_testing zq_platform_web zq_platform_web_qt zq_test_support Qt6::WebEngineWidgets)
# The screen's web view comes from the web module, as in the app.
add_dependencies(${target} zq_module_web)
