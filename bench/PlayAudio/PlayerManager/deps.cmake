# The generated MP3 comes from the media tests' encoder; the streaming case serves it from
# the local service.
target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/platform/media/MediaFixtures.cpp")
target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/platform/media")
target_compile_definitions(${target} PRIVATE ZQ_SERVICE_BINARY="$<TARGET_FILE:zq_service>")
add_dependencies(${target} zq_service)
set(ZQ_BENCH_DEPS zq::lame Qt6::Multimedia)
