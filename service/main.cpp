// The local service: a small HTTP server on 127.0.0.1 that stands in for the audio
// service when running the app on one machine and in end-to-end tests (routes: Service.h).
//   zq_service [--port N] [--fixtures DIR] [--files DIR] [--config FILE]
// Port 0 takes any free port; the chosen one is printed as "listening on 127.0.0.1:N".
// The fixtures and files default to the demo catalogue of the build; the signing key is
// "api.signKey" of the app's configuration file (ZQCONF_API_SIGNKEY overrides it).
#include "Service.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  int port = 18686;
  zqs::ServiceOptions options{ZQ_SERVICE_FIXTURES, ZQ_SERVICE_FILES, {}};
  std::string config = ZQ_SERVICE_CONFIG;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
      char* end = nullptr;
      const long value = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || value < 0 || value > 65535) {
        std::fprintf(stderr, "zq_service: bad port %s\n", argv[i]);
        return 2;
      }
      port = static_cast<int>(value);
    } else if (std::strcmp(argv[i], "--fixtures") == 0 && hasValue) {
      options.fixtures = argv[++i];
    } else if (std::strcmp(argv[i], "--files") == 0 && hasValue) {
      options.files = argv[++i];
    } else if (std::strcmp(argv[i], "--config") == 0 && hasValue) {
      config = argv[++i];
    } else {
      std::fprintf(stderr, "usage: zq_service [--port N] [--fixtures DIR] [--files DIR] [--config FILE]\n");
      return 2;
    }
  }
  options.signKey = zqs::loadSignKey(config);
  if (options.signKey.empty()) {
    std::fprintf(stderr, "zq_service: no signing key (api.signKey in %s or ZQCONF_API_SIGNKEY)\n", config.c_str());
    return 1;
  }
  std::signal(SIGPIPE, SIG_IGN);
  zqs::Service service(std::move(options));
  const int bound = service.bind(port);
  if (bound <= 0) {
    std::fprintf(stderr, "zq_service: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("listening on 127.0.0.1:%d\n", bound);
  std::fflush(stdout);
  return service.listen() ? 0 : 1;
}
