# Every dependency comes from the Debian archive (see the README's list).
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets Network Multimedia Qml DBus Test
  WebEngineWidgets WebChannel)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(Protobuf REQUIRED)
find_package(Threads REQUIRED)
# The desktop keyring (the Secret Service) for the secure item store.
find_package(Qt6Keychain REQUIRED)

find_library(ZQ_LAME_LIBRARY NAMES mp3lame REQUIRED)
find_path(ZQ_LAME_INCLUDE lame/lame.h REQUIRED)
add_library(zq::lame INTERFACE IMPORTED)
set_target_properties(zq::lame PROPERTIES
  INTERFACE_LINK_LIBRARIES "${ZQ_LAME_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${ZQ_LAME_INCLUDE}")

find_package(PkgConfig REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

if(ZQ_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(ZQ_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
