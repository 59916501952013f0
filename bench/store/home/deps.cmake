set(ZQ_BENCH_DEPS zq_ui)
target_compile_definitions(${target} PRIVATE ZQ_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/service/fixtures")
