# The idle measure runs the whole app (its window host on the real clock) against the local
# service.
set(ZQ_BENCH_DEPS zq_ui zq_app zq_platform_services)
target_compile_definitions(${target} PRIVATE ZQ_SERVICE_BINARY="$<TARGET_FILE:zq_service>")
add_dependencies(${target} zq_service)
zq_link_as_the_app(${target})
# It counts, over a span of real time, what an idle window does; it times nothing with the
# benchmark library.
set(ZQ_BENCH_TIMED OFF)
