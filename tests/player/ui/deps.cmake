# The view model is followed to the local service through the request layer's test set-up
# (fakes, the shared local service); the bar items are touched through the test driver.
# The main page is driven over the play manager's own test set-up (fake engine, scripted
# book pages).
set(ZQ_TEST_DEPS zq_platform_testing zq_test_api_support zq_test_playmanager_support)
