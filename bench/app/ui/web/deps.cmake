# The page comes from the local service, started beside the benchmark.
set(ZQ_BENCH_DEPS zq_ui zq_platform_testing zq_platform_web zq_platform_web_qt Qt6::WebEngineWidgets)
target_compile_definitions(${target} PRIVATE ZQ_SERVICE_BINARY="$<TARGET_FILE:zq_service>")
add_dependencies(${target} zq_service)
# The screen's web view comes from the web module, as in the app.
add_dependencies(${target} zq_module_web)
