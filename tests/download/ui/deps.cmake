# The download screens are driven against the local service with the real download
# manager: the request layer's test set-up and the download tests' files and service.
set(ZQ_TEST_DEPS zq_platform_testing PkgConfig::HTTPLIB)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp"
  "${PROJECT_SOURCE_DIR}/tests/download/DownloadTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API" "${PROJECT_SOURCE_DIR}/tests/download")
