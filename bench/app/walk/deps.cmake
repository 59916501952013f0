# The walk launches the whole app against the local service.
set(ZQ_BENCH_DEPS zq_ui zq_app zq_platform_testing zq_platform_services)
target_compile_definitions(${target} PRIVATE ZQ_SERVICE_BINARY="$<TARGET_FILE:zq_service>")
add_dependencies(${target} zq_service)
