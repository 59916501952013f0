# The download screens are driven against the local service with the real download
# manager: the request layer's test set-up and the download tests' files and service.
set(ZQ_TEST_DEPS zq_platform_testing zq_test_download_support)
