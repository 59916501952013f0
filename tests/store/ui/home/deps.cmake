# The pages run against the local service with the request layer's test set-up and the
# category pages' fixture (network, virtual clock, window, test driver).
set(ZQ_TEST_DEPS PkgConfig::HTTPLIB zq_platform_testing)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp"
  "${PROJECT_SOURCE_DIR}/tests/store/ui/categories/CategoryTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API"
  "${PROJECT_SOURCE_DIR}/tests/store/ui/categories")
