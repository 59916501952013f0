# The end-to-end tests reuse the request layer's test set-up (fakes, the shared local service).
set(ZQ_TEST_DEPS zq_test_api_support)
# The exit and file-mode tests start the built app.
add_dependencies(${target} dunecast)
target_compile_definitions(${target} PRIVATE ZQ_APP_BINARY="$<TARGET_FILE:dunecast>")
# The hot-patch tests sign their scripts with the cipher library.
list(APPEND ZQ_TEST_DEPS OpenSSL::Crypto)
