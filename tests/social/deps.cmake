# The collection sync runs against the local service with the request layer's test
# set-up; logins go through the account operations.
set(ZQ_TEST_DEPS zq_test_api_support zq_account_requests)
