# The end-to-end tests reuse the request layer's test set-up (fakes, the shared local service).
set(ZQ_TEST_DEPS PkgConfig::HTTPLIB)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API")
# The exit and file-mode tests start the built app.
add_dependencies(${target} dunecast)
target_compile_definitions(${target} PRIVATE ZQ_APP_BINARY="$<TARGET_FILE:dunecast>")
