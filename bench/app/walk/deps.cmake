# The walk launches the whole app against the local service.
set(ZQ_BENCH_DEPS zq_ui zq_app zq_platform_testing zq_platform_services)
target_compile_definitions(${target} PRIVATE ZQ_SERVICE_BINARY="$<TARGET_FILE:zq_service>")
add_dependencies(${target} zq_service)
# The minimal Qt program whose peak memory the home page's is compared with.
target_compile_definitions(${target} PRIVATE ZQ_FLOOR_BINARY="$<TARGET_FILE:bench_startup_floor>")
add_dependencies(${target} bench_startup_floor)
# The walk runs the app in its own process: it is linked as the app is, so that the
# program's resident pages in the home page's peak are the app's, and without the benchmark
# library, which it does not use and the app does not load (0.3 MB of its peak).
zq_link_as_the_app(${target})
set(ZQ_BENCH_TIMED OFF)
# The plain-Qt program that draws the same home screen.
target_compile_definitions(${target} PRIVATE ZQ_HOME_FLOOR_BINARY="$<TARGET_FILE:bench_app_homefloor>")
add_dependencies(${target} bench_app_homefloor)
