// The local service: a small HTTP server on 127.0.0.1 that stands in for the audio
// service when running the app on one machine and in end-to-end tests (routes: Service.h).
//   zq_service [--port N] [--fixtures DIR] [--files DIR] [--pages DIR] [--config FILE]
//              [--catalogue FILE] [--reader-catalogue FILE] [--community FILE]
//              [--now ISO-MOMENT] [--listen NAME=ADDRESS[:PORT]]... [--state DIR]
// Port 0 takes any free port; the chosen one is printed as "listening on 127.0.0.1:N".
// A port another program (another zq_service too) listens on is not shared: the service
// says so and exits with status 2.
// Each --listen also answers on a further loopback address (port 0 or none: any free
// port), printed as "listening as NAME on ADDRESS:PORT" before that last line.
// The service also answers on the app's built-in fall-back addresses ("api.builtinAddresses"
// of the configuration, ZQCONF_API_BUILTINADDRESSES overrides it) that are loopback
// addresses other than 127.0.0.1, on its own port, as the real service answers on its
// own: a client that has failed over to one of them during an outage reaches it again as
// soon as it is back. Each is printed as "also on ADDRESS:PORT"; one that cannot be bound
// is only reported.
// The fixtures, the catalogue (--catalogue "": none, and no reader catalogue either), the
// reader's store catalogue (--reader-catalogue "": none), the community of the catalogue's
// world (--community "": none, and the fixtures answer the community) and the files default
// to the demo catalogue of the build, whose generated files the build wrote; the signing key is
// "api.signKey" of the app's configuration file (ZQCONF_API_SIGNKEY overrides it).
// The demo world keeps China time whatever the machine's zone (WorldClock.h); --now starts
// its clock at another moment than the machine's, for tests of the day's turn.
// --state keeps the world (what the accounts bought, wrote and earned) in DIR/world.sqlite
// across runs (WorldStore.h); without it the world lives for the run. A state file the
// service may not read or write ends it with status 1.
// SIGTERM and SIGINT end it with status 0, the world's file closed: world.sqlite alone then
// holds the whole world.
#include "Service.h"
#include "WorldClock.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

struct ExtraListener {
  std::string name;
  std::string address;
  int port = 0;
};

bool parsePort(const std::string& text, int& port) {
  if (text.empty() || text.size() > 5) return false;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

// "NAME=ADDRESS[:PORT]".
bool parseListener(const std::string& text, ExtraListener& out) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos || equals == 0) return false;
  out.name = text.substr(0, equals);
  const std::string rest = text.substr(equals + 1);
  const size_t colon = rest.find(':');
  out.address = rest.substr(0, colon);
  return colon == std::string::npos || parsePort(rest.substr(colon + 1), out.port);
}

// Whether a socket that may not share its port cannot bind `port` because it is taken.
bool portTaken(int port) {
  const int sock = ::socket(AF_INET, SOCK_STREAM, 0);
  if (sock < 0) return false;
  int yes = 1;
  ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool taken = ::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 && errno == EADDRINUSE;
  ::close(sock);
  return taken;
}

// The loopback hosts other than 127.0.0.1 among the fall-back addresses ("http://HOST:PORT"
// separated by ","), each once.
std::vector<std::string> fallbackHosts(const std::string& addresses) {
  std::vector<std::string> hosts;
  size_t start = 0;
  while (start <= addresses.size()) {
    const size_t comma = std::min(addresses.find(',', start), addresses.size());
    std::string entry = addresses.substr(start, comma - start);
    start = comma + 1;
    if (const size_t scheme = entry.find("://"); scheme != std::string::npos) entry = entry.substr(scheme + 3);
    entry = entry.substr(0, entry.find_first_of(":/"));
    in_addr parsed{};
    if (inet_pton(AF_INET, entry.c_str(), &parsed) != 1) continue;
    const uint32_t host = ntohl(parsed.s_addr);
    if ((host >> 24) != 127 || host == INADDR_LOOPBACK) continue;
    if (std::find(hosts.begin(), hosts.end(), entry) == hosts.end()) hosts.push_back(entry);
  }
  return hosts;
}

// A stop signal's handler only writes to this pipe; a thread reads it and ends the service.
int g_stopPipe[2] = {-1, -1};

extern "C" void onStopSignal(int) {
  const int saved = errno;
  const char byte = 's';
  [[maybe_unused]] const ssize_t written = ::write(g_stopPipe[1], &byte, 1);
  errno = saved;
}

// From now on SIGTERM and SIGINT end the service with its world's file closed.
bool endCleanlyOnStopSignals(zqs::Service& service) {
  if (::pipe(g_stopPipe) != 0) return false;
  std::thread([&service] {
    char byte = 0;
    ssize_t got = 0;
    while ((got = ::read(g_stopPipe[0], &byte, 1)) < 0 && errno == EINTR) {
    }
    if (got == 1) service.exitClosingWorld(0);
  }).detach();
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 18686;
  zqs::ServiceOptions options{ZQ_SERVICE_FIXTURES, ZQ_SERVICE_FILES, {}, ZQ_SERVICE_PAGES, std::nullopt, {}, std::nullopt, std::nullopt};
  std::string config = ZQ_SERVICE_CONFIG;
  std::string catalogue = ZQ_SERVICE_CATALOGUE;
  std::string readerCatalogue = ZQ_SERVICE_READER_CATALOGUE;
  std::string community = ZQ_SERVICE_COMMUNITY;
  std::vector<ExtraListener> extra;
  std::string state;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--port") == 0 && hasValue) {
      if (!parsePort(argv[++i], port)) {
        std::fprintf(stderr, "zq_service: bad port %s\n", argv[i]);
        return 2;
      }
    } else if (std::strcmp(argv[i], "--fixtures") == 0 && hasValue) {
      options.fixtures = argv[++i];
    } else if (std::strcmp(argv[i], "--files") == 0 && hasValue) {
      options.files = argv[++i];
    } else if (std::strcmp(argv[i], "--pages") == 0 && hasValue) {
      options.pages = argv[++i];
    } else if (std::strcmp(argv[i], "--config") == 0 && hasValue) {
      config = argv[++i];
    } else if (std::strcmp(argv[i], "--catalogue") == 0 && hasValue) {
      catalogue = argv[++i];
    } else if (std::strcmp(argv[i], "--reader-catalogue") == 0 && hasValue) {
      readerCatalogue = argv[++i];
    } else if (std::strcmp(argv[i], "--community") == 0 && hasValue) {
      community = argv[++i];
    } else if (std::strcmp(argv[i], "--now") == 0 && hasValue) {
      // The demo world's clock starts at this moment (ISO 8601 with its zone).
      const QDateTime now = QDateTime::fromString(QString::fromLocal8Bit(argv[++i]), Qt::ISODate);
      if (!now.isValid()) {
        std::fprintf(stderr, "zq_service: bad moment %s (ISO 8601, e.g. 2026-12-31T16:05:00Z)\n", argv[i]);
        return 2;
      }
      zqs::startWorldClockAt(now);
    } else if (std::strcmp(argv[i], "--state") == 0 && hasValue) {
      state = argv[++i];
    } else if (std::strcmp(argv[i], "--listen") == 0 && hasValue) {
      ExtraListener listener;
      if (!parseListener(argv[++i], listener)) {
        std::fprintf(stderr, "zq_service: bad listener %s (NAME=ADDRESS[:PORT])\n", argv[i]);
        return 2;
      }
      extra.push_back(listener);
    } else {
      std::fprintf(stderr,
                   "usage: zq_service [--port N] [--fixtures DIR] [--files DIR] [--pages DIR] [--config FILE]"
                   " [--catalogue FILE] [--reader-catalogue FILE] [--community FILE] [--now ISO-MOMENT]"
                   " [--listen NAME=ADDRESS[:PORT]]... [--state DIR]\n");
      return 2;
    }
  }
  options.signKey = zqs::loadSignKey(config);
  options.readerTextPublicKey = zqs::loadConfigValue(config, "reader.textPublicKey");
  if (options.signKey.empty()) {
    std::fprintf(stderr, "zq_service: no signing key (api.signKey in %s or ZQCONF_API_SIGNKEY)\n", config.c_str());
    return 1;
  }
  if (!catalogue.empty()) {
    QString error;
    options.catalogue = zqs::demo::Catalogue::load(QString::fromStdString(catalogue), &error);
    if (!options.catalogue) {
      std::fprintf(stderr, "zq_service: %s\n", qPrintable(error));
      return 1;
    }
    if (!readerCatalogue.empty()) {
      options.readerCatalogue = zqs::demo::ReaderCatalogue::load(QString::fromStdString(readerCatalogue), &error);
      if (!options.readerCatalogue) {
        std::fprintf(stderr, "zq_service: %s\n", qPrintable(error));
        return 1;
      }
    }
    if (!community.empty()) {
      options.community = zqs::demo::Community::load(QString::fromStdString(community), *options.catalogue,
                                                     options.readerCatalogue ? &*options.readerCatalogue : nullptr, &error);
      if (!options.community) {
        std::fprintf(stderr, "zq_service: %s\n", qPrintable(error));
        return 1;
      }
    }
  }
  std::signal(SIGPIPE, SIG_IGN);
  zqs::Service service(std::move(options));
  if (!state.empty()) {
    // A world made from other source files is not this one's.
    const std::string fingerprint = zqs::WorldStore::fingerprintOf({catalogue, readerCatalogue, community});
    if (const auto error = service.keepWorld(state, fingerprint)) {
      std::fprintf(stderr, "zq_service: %s\n", error->c_str());
      return 1;
    }
  }
  if (!endCleanlyOnStopSignals(service)) {
    std::fprintf(stderr, "zq_service: cannot handle stop signals: %s\n", std::strerror(errno));
    return 1;
  }
  const int bound = service.bind(port);
  if (bound <= 0) {
    if (port != 0 && portTaken(port)) {
      std::fprintf(stderr, "zq_service: port %d on 127.0.0.1 is already in use; stop what holds it, or choose "
                   "another port with --port N (./run takes it from ZQ_SERVICE_PORT=N)\n", port);
      return 2;
    }
    std::fprintf(stderr, "zq_service: cannot listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  for (const ExtraListener& listener : extra) {
    const int extraPort = service.listenAlso(listener.name, listener.address, listener.port);
    if (extraPort <= 0) {
      std::fprintf(stderr, "zq_service: cannot listen as %s on %s:%d (a loopback address other than 127.0.0.1, "
                   "a name of letters, digits and _, each once)\n", listener.name.c_str(), listener.address.c_str(),
                   listener.port);
      return 1;
    }
    std::printf("listening as %s on %s:%d\n", listener.name.c_str(), listener.address.c_str(), extraPort);
  }
  const char* fallbackOverride = std::getenv("ZQCONF_API_BUILTINADDRESSES");
  const std::vector<std::string> fallbacks =
      fallbackHosts(fallbackOverride ? fallbackOverride : zqs::loadConfigValue(config, "api.builtinAddresses"));
  for (size_t i = 0; i < fallbacks.size(); ++i) {
    bool named = false;  // an address a --listen took keeps that listener
    for (const ExtraListener& listener : extra) named = named || listener.address == fallbacks[i];
    if (named) continue;
    if (service.listenAlso("fallback" + std::to_string(i + 1), fallbacks[i], bound) == bound) {
      std::printf("also on %s:%d\n", fallbacks[i].c_str(), bound);
    } else {
      std::fprintf(stderr, "zq_service: cannot also answer on the fall-back address %s:%d\n", fallbacks[i].c_str(), bound);
    }
  }
  std::printf("listening on 127.0.0.1:%d\n", bound);
  std::fflush(stdout);
  const bool served = service.listen();
  // A stop signal from here on ends the process before the service goes.
  service.exitClosingWorld(served ? 0 : 1);
}
