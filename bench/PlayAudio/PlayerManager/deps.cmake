# The generated MP3 comes from the media tests' encoder.
target_sources(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/platform/media/MediaFixtures.cpp")
target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}/tests/platform/media")
set(ZQ_BENCH_DEPS zq::lame Qt6::Multimedia)
