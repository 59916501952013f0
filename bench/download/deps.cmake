find_package(CURL REQUIRED)
set(ZQ_BENCH_DEPS CURL::libcurl)
target_compile_definitions(${target} PRIVATE ZQ_SERVICE_BINARY="$<TARGET_FILE:zq_service>")
add_dependencies(${target} zq_service)
