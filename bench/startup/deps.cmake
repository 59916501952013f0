# The cold-start benchmark starts the built app and the bare floor program beside it.
target_compile_definitions(${target} PRIVATE
  ZQ_APP_BINARY="$<TARGET_FILE:dunecast>"
  ZQ_FLOOR_BINARY="$<TARGET_FILE:bench_startup_floor>")
add_dependencies(${target} dunecast bench_startup_floor)
set(ZQ_BENCH_DEPS Qt6::Gui)
