set(ZQ_TEST_DEPS Qt6::Network Qt6::Gui ZLIB::ZLIB zq_demo_art)
target_compile_definitions(${target} PRIVATE
  ZQ_SERVICE_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/service/fixtures"
  ZQ_DEMO_CATALOGUE_FILE="${PROJECT_SOURCE_DIR}/service/demo/catalogue.json"
  ZQ_DEMO_COMMUNITY_FILE="${PROJECT_SOURCE_DIR}/service/demo/community.json"
  ZQ_DEMO_READER_CATALOGUE_FILE="${PROJECT_SOURCE_DIR}/service/demo/reader.json"
  ZQ_SERVICE_PROGRAM="$<TARGET_FILE:zq_service>"
  ZQ_WORLD_SET_ASIDE_SCRIPT="${PROJECT_SOURCE_DIR}/scripts/world-set-aside")
