set(ZQ_BENCH_DEPS zq_ui zq_demo_catalogue_model OpenSSL::Crypto)
# The page's replies come from the local service's demo catalogue, built in (its signatures take
# their digest from the crypto library).
target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/service/CatalogueService.cpp"
  "${PROJECT_SOURCE_DIR}/service/CataloguePoints.cpp" "${PROJECT_SOURCE_DIR}/service/Ledger.cpp"
  "${PROJECT_SOURCE_DIR}/service/Signature.cpp" "${PROJECT_SOURCE_DIR}/service/WorldClock.cpp")
target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/service")
target_compile_definitions(${target} PRIVATE ZQ_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/service/fixtures"
  ZQ_DEMO_CATALOGUE="${PROJECT_SOURCE_DIR}/service/demo/catalogue.json")
