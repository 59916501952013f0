# Reader screens through the test driver, with the play manager on the fake stream engine
# for the bar's now-playing button.
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support)
