# The view model is followed to the local service through the request layer's test set-up
# (fakes, the shared local service); the bar items are touched through the test driver.
set(ZQ_TEST_DEPS zq_platform_testing PkgConfig::HTTPLIB)
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API/ApiTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/API")
# The main page is driven over the play manager's own test set-up (fake engine, scripted
# book pages).
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/PlayAudio/PlayerManager/PlayManagerTestSupport.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/tests/PlayAudio/PlayerManager")
