set(ZQ_BENCH_DEPS zq_ui)
# The stored reply is made from the local service's fixtures of the home's four calls.
target_compile_definitions(${target} PRIVATE ZQ_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/service/fixtures")
