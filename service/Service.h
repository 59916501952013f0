#pragma once
// The local service: stands in for the audio service when the app runs on one machine and
// in end-to-end tests. It holds no logic beyond what a fixture needs.
//
// Routes
//   GET|POST|HEAD /zzharu/<service>/<Action>.action
//       Checks the request signature "sc" (see Signature.h) over the URL query and, for a
//       form POST, the body parameters, percent-decoded ("+" is taken as itself). A missing or wrong "sc" (or a parameter sent twice)
//       is answered with HTTP 200 and {"status":1,"msg":"签名校验失败"}. Otherwise the reply
//       is the fixture chosen by the rule in Fixtures.h; in its text "${BASE_URL}" becomes
//       "http://127.0.0.1:<port>", so addresses of files point back at this service.
//       No fixture: HTTP 404 with {"status":404,"msg":...}.
//       Every action request (GET, POST or HEAD, signed or not) is recorded as received,
//       like an upload (see /_test/received), so tests can read back what was sent.
//   GET|HEAD /files/<relative path>
//       Files from the files folder (demo audio, images), with byte ranges: 200 without a
//       Range, 206 with Content-Range for one satisfiable range, 416 with
//       "Content-Range: bytes */<size>" for an unsatisfiable one. Several ranges are answered
//       with the whole file (200); a Range header that cannot be read at all is refused with
//       416 by the HTTP layer before it reaches the route.
//   POST /upload/roadmap, /upload/playAndDown, /upload/clickAdvert
//       Recorded as received (a gzip body is unpacked whatever Content-Encoding says, a plain
//       body under "Content-Encoding: gzip" is kept as it is), then answered {"status":0}.
//       The last two are signed requests and are refused like an action when "sc" is wrong.
//   POST /lb/api/sumaro
//       The ad partner's bid service. The body must be an encoded bid request (well-formed
//       wire format with the request id, API version, app, device and at least one ad
//       slot), else HTTP 400. The reply is HTTP 200, "application/octet-stream", with the
//       encoded bid response of service/partner/bid-response.hex (three ads: one with title,
//       image, target, show and click addresses; one with a download address only; one
//       whose target is not a web address; expiration 4102444800). Each request is
//       recorded like an upload (path "/lb/api/sumaro", "body" in Base64).
//   Every reply carries a "Date" header (RFC 1123, GMT).
//
// Control routes for tests (GET or POST, parameters in the query or a form body)
//   /_test/fail?path=P[&status=N][&delay=MS][&drop=1][&body=empty|malformed|truncated|short]
//              [&content=TEXT][&date=TEXT][&sc=good|bad][&times=N]
//       From now on requests to path P ("*": every path outside /_test/) are answered with
//       HTTP status N, after a delay of MS milliseconds, by closing the connection without a
//       reply (drop), with an empty body, a body that is not JSON (malformed), or the reply
//       headers and half of the body before the connection closes (truncated), or half of
//       the body with headers that agree with it (short: a 206 names the shorter range,
//       other statuses lose their Content-Range, so a status=200 rule answers a part of a
//       file as if it were the whole). "content" replaces the reply body (and drops a
//       Content-Range that described the old one), "date" the "Date" header text, and "sc"
//       adds a reply "sc" header that matches the body (good) or not (bad). "times" limits
//       the rule to that
//       many requests; without it the rule holds until /_test/reset. A new rule for a path
//       replaces the old one.
//   /_test/bid?reply=normal|malformed|empty
//       What the bid service answers from now on: the fixture, the fixture cut in half (no
//       decoder accepts it), or a valid response without ads.
//   /_test/reset
//       Forgets every rule and every recorded upload, sets the bid reply back to normal,
//       and ends running delays at once.
//   /_test/received[?path=P]
//       {"status":0,"list":[...]}: the recorded uploads and action requests (of path P),
//       oldest first, each
//       {"method","path","query":{},"form":{},"contentType","contentEncoding",
//        "unpacked":bool,"body":<base64 of the body as unpacked>,"text":<the same as UTF-8>}.
//       At most the last 1000 requests are kept.
#include "Faults.h"
#include "Signature.h"

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace zqs {

struct ServiceOptions {
  std::filesystem::path fixtures;
  std::filesystem::path files;
  std::string signKey;
};

class Service {
 public:
  explicit Service(ServiceOptions options);
  ~Service();

  // Binds 127.0.0.1:`port` (0: any free port); answers the bound port or -1.
  int bind(int port);
  bool listen();

 private:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  struct Upload;

  void route();
  void serve(const httplib::Request& req, httplib::Response& res, const Handler& handler);
  void action(const httplib::Request& req, httplib::Response& res);
  void file(const httplib::Request& req, httplib::Response& res);
  void upload(const httplib::Request& req, httplib::Response& res, bool signedRequest);
  void record(const httplib::Request& req, const std::string& body, const std::string& encoding, bool unpacked);
  void fail(const httplib::Request& req, httplib::Response& res);
  void received(const httplib::Request& req, httplib::Response& res);
  void reset(httplib::Response& res);
  void bid(const httplib::Request& req, httplib::Response& res);
  void bidControl(const httplib::Request& req, httplib::Response& res);
  bool refuseUnsigned(const std::string& path, const Params& params, httplib::Response& res) const;

  ServiceOptions m_options;
  std::unique_ptr<httplib::Server> m_server;
  FaultTable m_faults;
  std::mutex m_uploadsMutex;
  std::deque<std::shared_ptr<Upload>> m_uploads;
  int m_port = -1;
  enum class BidReply { Normal, Malformed, Empty };
  std::atomic<BidReply> m_bidReply{BidReply::Normal};
};

}  // namespace zqs
