# The request-layer test support (fakes, the shared local service) serves the ad tests too;
# the bid messages are read and written directly beside the bid module that the app loads.
set(ZQ_TEST_DEPS zq_test_api_support zq_ads_bid)
