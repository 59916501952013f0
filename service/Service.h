#pragma once
// The local service: stands in for the audio service when the app runs on one machine and
// in end-to-end tests. It holds no logic beyond what a fixture needs.
//
// Routes
//   GET|POST|HEAD /zzharu/<service>/<Action>.action
//       Checks the request signature "sc" (see Signature.h) over the URL query and, for a
//       form POST, the body parameters, percent-decoded ("+" is taken as itself). A missing or wrong "sc" (or a parameter sent twice)
//       is answered with HTTP 200 and {"status":1,"msg":"签名校验失败"}. Otherwise the reply
//       is, in this order: a fixture keyed by the request's parameters (it scripts this very
//       request, see Fixtures.h) — with the demo community loaded, only one keyed by a
//       session token of a test's own comes before the community's answer
//       (CommunityService.h), the other keyed fixtures after it; the reader's paid demo books and their orders
//       (ReaderPayments.h); the reader's store lists (ReaderStore.h); the demo catalogue's answer, for the catalogue's reads and
//       purchases of the records it holds (CatalogueService.h); the community's points records
//       and missions where the catalogue does not answer them; the plain fixture
//       <Action>.json. In its text "${BASE_URL}" becomes
//       "http://127.0.0.1:<port>", so addresses of files point back at this service, and
//       "${<NAME>_BASE_URL}" the address of the further listener <name> (see listenAlso),
//       "${<NAME>_HOST}" the same without the scheme.
//       No fixture: HTTP 404 with {"status":404,"msg":...}.
//       Every action request (GET, POST or HEAD, signed or not) is recorded as received,
//       like an upload (see /_test/received), so tests can read back what was sent.
//   GET|POST /zzharu/gateway/batchOperation.action, /zzharu/gateway/serialOperation.action
//       The gateway, signed like any action. "operations" is a JSON array of operation lines
//       ("/zzharu/<service>/<Action>.action?<escaped pairs>", at most 100). Each line is
//       answered as a plain request of its action is (keyed fixture, catalogue, plain
//       fixture), chosen by the line's parameters together
//       with the gateway request's URL parameters (imei, token: the session's, as a plain
//       request carries them; the line's own win), "${...}" replaced as above. Reply:
//       {"status":0,"msg":"成功","list":[{"name":<the line as sent>,"result":<its reply as
//       JSON text>},...]} in the order of the lines. batchOperation runs the lines side by
//       side; serialOperation one after another, and with "type" "serial_fail_fast" (or no
//       type) stops after the first refused line (a reply that is not a JSON object with
//       "status" 0): the lines after it get an item with their name and no "result".
//       A line that names no fixture is answered {"status":404,...} and counts as refused.
//       A /_test/fail rule set on exactly a line's path applies to that line: "delay" and
//       "hold" wait before answering it (lines side by side wait together), "code" C (or "status" N)
//       refuses it with {"status":C,"msg":"操作失败"}, "content" becomes its result, "body" empties,
//       replaces or halves its result, "drop" leaves it without a result; "times" counts
//       lines. Each line that runs is recorded as received after the gateway request:
//       {"method","path":<the line's path>,"query":<its own parameters>,"form":{},
//        "gateway":<the gateway's path>,"name":<the line>}.
//       An "operations" that is not such a list, or a "type" other than "serial" or
//       "serial_fail_fast", is refused with HTTP 400.
//   GET|HEAD /files/<relative path>
//       Files from the files folder (demo audio, images, web pages), with byte ranges: 200 without a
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
//   GET|HEAD /pages/<name>
//       The test pages of service/pages/ (HTML), "${...}" replaced as in fixtures.
//   GET /h5/help/<name>
//       The mobile site's help centre: service/pages/help/<name>.html ("index" and the
//       articles it opens), "${...}" replaced as in fixtures; recorded as received, query
//       included.
//   GET <a page address of the catalogue's "webPages"> (e.g. /about/anchor/index)
//       The mobile site's pages the app links to (the discovery tab's tiles): the page's
//       title, line and paragraphs under the tile's picture (/files/images/<picture>, drawn
//       by the build), as HTML. Recorded as received, query included.
//   GET /sns/oauth2/access_token, GET /sns/userinfo
//       The WeChat OAuth endpoints: the fixture sns/access_token[.<key>-<value>…].json or
//       sns/userinfo[…].json, keyed on the query like an action (e.g. code-denied). Not
//       signed; recorded as received.
//   GET|POST /v1/uerNetInfo/genUnikey, /v2/token/netInfoAuthToken
//       The carrier's API: the fixture unicom/genUnikey[…].json or
//       unicom/netInfoAuthToken[…].json, keyed on the query and form. A "returnCode" for one
//       call comes from a "/_test/fail" rule with "content" and "times=1". Recorded.
//   GET /freeflow
//       The carrier's order page of the mobile web site: web/freeflow.html, with
//       "${BASE_URL}" filled in. Recorded, with its query.
//   GET|POST /?xyz=<key>:<time>:<digest>&url=<origin>
//       The carrier proxy. The digest must be the MD5 (lower-case hex) of
//       "<key>:<secret>:<time>" for a pair of unicom/proxy-credentials.json, else HTTP 403.
//       The origin is everything after "url=", percent-decoded once; only an http origin on
//       127.0.0.0/8 is fetched (else HTTP 400), with the method, body and Content-Type of
//       the request, and its answer is passed back. Recorded.
//   POST /upload/store
//       The cloud file store: a multipart form with "token", an optional "key" and the file
//       part "file". The token must be one that a usercenter/ClientGetUploadToken fixture
//       issues ("uploadToken"), else HTTP 401 {"error":…}; no file part: HTTP 400
//       {"error":…}. The file is kept in memory (the last 64 of at most 16 MiB) and served
//       at /files/<key> (the given key when it is a plain relative path, else
//       "uploads/<md5>"). The reply carries both forms the app reads:
//       {"hash":<md5>,"key":<key>,"fileId":N,"data":{"fileId":N}}. Recorded (without
//       the file's bytes in "text").
//   Every reply carries a "Date" header (RFC 1123, GMT).
//   Every route answers on each listener (127.0.0.1 and the further ones alike); a
//   recorded request names the listener it came in on ("listener": "" for 127.0.0.1).
//
// Control routes for tests (GET or POST, parameters in the query or a form body)
//   /_test/fail?path=P[&status=N][&code=C][&delay=MS][&hold=1][&drop=1][&body=empty|malformed|truncated|short]
//              [&content=TEXT][&date=TEXT][&sc=good|bad][&times=N]
//       From now on requests to path P ("*": every path outside /_test/) are answered with
//       HTTP status N, refused by the service with {"status":C,"msg":"操作失败"} (code),
//       after a delay of MS milliseconds, once the test lets it go (hold: the request
//       waits for /_test/release or /_test/reset, then meets the rest of the rule and
//       any delay; at most ten minutes), by closing the connection without a
//       reply (drop), with an empty body, a body that is not JSON (malformed), or the reply
//       headers and half of the body before the connection closes (truncated), or half of
//       the body with headers that agree with it (short: a 206 names the shorter range,
//       other statuses lose their Content-Range, so a status=200 rule answers a part of a
//       file as if it were the whole). "content" replaces the reply body (and drops a
//       Content-Range that described the old one), "date" the "Date" header text, and "sc"
//       adds a reply "sc" header that matches the body (good) or not (bad). "times" limits
//       the rule to that
//       many requests; without it the rule holds until /_test/reset. A new rule for a path
//       replaces the old one. A POST whose body is not a form (any other content type)
//       gives "content" as its whole body, the other parameters in the query: the HTTP
//       library refuses form bodies past 8 KB.
//   /_test/bid?reply=normal|malformed|empty
//       What the bid service answers from now on: the fixture, the fixture cut in half (no
//       decoder accepts it), or a valid response without ads.
//   /_test/release[?path=P]
//       Lets go the requests held by the rule on path P (every rule without P), and the
//       rule holds no request after them; its other faults stay. A release that comes
//       before the held request arrives is kept by the rule.
//   /_test/reset
//       Forgets every rule and every recorded upload, sets the bid reply back to normal,
//       and ends running delays and holds at once.
//   /_test/received[?path=P]
//       {"status":0,"list":[...]}: the recorded uploads and action requests (of path P),
//       oldest first, each
//       {"method","path","query":{},"form":{},"contentType","contentEncoding",
//        "unpacked":bool,"body":<base64 of the body as unpacked>,"text":<the same as UTF-8>}.
//       At most the last 1000 requests are kept.
//   /_test/requests
//       {"status":0,"list":[{"path","listener","userAgent"},...]}: every request served by a
//       route (pages and files included), oldest first; at most the last 1000.
#include "AccountProfiles.h"
#include "CatalogueService.h"
#include "CommunityService.h"
#include "Faults.h"
#include "Ledger.h"
#include "ReaderBooks.h"
#include "ReaderPayments.h"
#include "ReaderStore.h"
#include "Signature.h"
#include "WorldStore.h"

#include <QJsonObject>

#include <atomic>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
  std::filesystem::path pages;
  std::optional<demo::Catalogue> catalogue;  // none: fixtures only
  // The client's RSA public key, which wraps the keys of the reader's chapter texts.
  std::string readerTextPublicKey;
  std::optional<demo::ReaderCatalogue> readerCatalogue;  // the reader's store; none: fixtures only
  std::optional<demo::Community> community;  // the community of the catalogue's world; none: fixtures only
};

class Service {
 public:
  explicit Service(ServiceOptions options);
  ~Service();

  // Binds 127.0.0.1:`port` (0: any free port); answers the bound port or -1.
  int bind(int port);
  // Before listen: also answers on the loopback `address` (127.x.y.z, not 127.0.0.1) at
  // `port` (0: any free port) under `name` (letters, digits, "_"; fixtures write its
  // address "${<NAME>_BASE_URL}", the name in capitals). Answers the bound port or -1.
  int listenAlso(const std::string& name, const std::string& address, int port);
  // Serves every listener; returns when the one on 127.0.0.1 stops.
  bool listen();
  // Before bind: keeps the world in the journal of `folder` (WorldStore.h), made from
  // sources of `fingerprint`: the writes it holds are answered again, and every write from
  // now on is added to it before it is answered. Answers an error when the world cannot be
  // kept there (nothing is replayed then); a journal set aside is told on stderr.
  std::optional<std::string> keepWorld(const std::filesystem::path& folder, const std::string& fingerprint);
  // Ends the process with `status` at once, the kept world's file closed first (so it
  // holds the whole world): a write being answered is finished and kept, none starts after.
  // Replies not yet sent go unanswered, as their writes were kept before they were sent.
  [[noreturn]] void exitClosingWorld(int status);

 private:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;
  struct Upload;
  struct Listener {
    std::string name;
    std::string address;
    int port = -1;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
  };
  struct LineAnswer {
    std::optional<std::string> result;  // none: the line got no result
    bool refused = false;
  };

  std::unique_ptr<httplib::Server> makeServer();
  void route(httplib::Server& server);
  std::string listenerOf(const httplib::Request& req) const;
  std::string expand(std::string text) const;
  // The reply text of an action (before "${...}" is replaced), or none when neither a
  // fixture nor the catalogue answers it. The one way in for every action request, also
  // a gateway's lines: an action that is no declared read is answered under the world lock
  // and, when it reached the world's state (`touched`), journalled before it returns.
  std::optional<std::string> actionReply(const std::string& service, const std::string& action, const Params& params);
  std::optional<std::string> answerAction(const std::string& service, const std::string& action, const Params& params,
                                          bool* touched);
  // `touched` (when given) says whether the answer came from the world's state: from
  // anything but a fixture or a module that holds none (a module added later counts).
  std::optional<std::string> plainActionReply(const std::string& service, const std::string& action, const Params& params,
                                              bool* touched = nullptr);
  // Whether every module holding state that answers the action only reads for it.
  bool isRead(const std::string& service, const std::string& action) const;
  // Journals a write (m_worldMutex held); false when it could not be kept.
  bool journal(WorldStore::Write write);
  void replay(const std::vector<WorldStore::Write>& writes);
  void keepFile(const std::string& key, long long fileId, std::string bytes, std::string contentType);
  // The text of a reply of the reader's paid or kept books; a book's detail is told as the
  // reader's store tells it.
  // `catalogue` answers the same book's catalogue, whose first and last chapters a detail
  // without them names.
  std::string readerDetail(const std::string& service, const std::string& action, QJsonObject reply,
                           const std::function<std::optional<QJsonObject>()>& catalogue) const;
  void serve(const httplib::Request& req, httplib::Response& res, const Handler& handler);
  void action(const httplib::Request& req, httplib::Response& res);
  void gateway(const httplib::Request& req, httplib::Response& res, const Params& params, bool serial);
  // Answers one carried line; `fault` is the rule taken for it (in line order, before the
  // lines of a parallel batch start, so which of two lines with one path gets a rule never
  // depends on thread timing).
  LineAnswer answerLine(const std::string& line, std::optional<Fault> fault, const Params& common);
  void recordLine(const httplib::Request& req, const std::string& line);
  void file(const httplib::Request& req, httplib::Response& res);
  void page(const httplib::Request& req, httplib::Response& res);
  void helpPage(const httplib::Request& req, httplib::Response& res);
  void upload(const httplib::Request& req, httplib::Response& res, bool signedRequest);
  void record(const httplib::Request& req, const std::string& body, const std::string& encoding, bool unpacked);
  void fail(const httplib::Request& req, httplib::Response& res);
  void received(const httplib::Request& req, httplib::Response& res);
  // The request log: path, listener and user agent of each request served, newest last.
  void requests(httplib::Response& res);
  void reset(httplib::Response& res);
  void release(const httplib::Request& req, httplib::Response& res);
  void bid(const httplib::Request& req, httplib::Response& res);
  void bidControl(const httplib::Request& req, httplib::Response& res);
  void outsideFixture(const httplib::Request& req, httplib::Response& res, const std::string& folder,
                      const std::string& action);
  void freeflowPage(httplib::Response& res);
  void proxy(const httplib::Request& req, httplib::Response& res);
  void storeUpload(const httplib::Request& req, httplib::Response& res);
  bool storedFile(const std::string& key, const httplib::Request& req, httplib::Response& res);
  bool refuseUnsigned(const std::string& path, const Params& params, httplib::Response& res) const;

  ServiceOptions m_options;
  // The world's writes are answered one at a time, in the order of the journal.
  std::mutex m_worldMutex;
  std::unique_ptr<WorldStore> m_journal;  // none: the world lives for the run
  Ledger m_ledger;  // the run's coins, tickets, points and their records (Ledger.h)
  AccountProfiles m_profiles;  // the demo accounts' own records (AccountProfiles.h)
  std::unique_ptr<CatalogueService> m_catalogue;
  std::unique_ptr<CommunityService> m_community;
  std::unique_ptr<ReaderBooks> m_readerBooks;
  std::unique_ptr<ReaderStore> m_readerStore;  // the reader's store lists (ReaderStore.h)
  ReaderPayments m_readerPayments{m_ledger};  // the reader's paid demo books and their purchases
  std::unique_ptr<httplib::Server> m_server;
  FaultTable m_faults;
  std::mutex m_uploadsMutex;
  std::deque<std::shared_ptr<Upload>> m_uploads;
  std::mutex m_requestLogMutex;
  std::deque<QJsonObject> m_requestLog;
  struct StoredFile {
    std::string key;
    long long fileId = 0;
    std::string bytes;
    std::string contentType;
  };
  std::mutex m_storeMutex;
  std::deque<StoredFile> m_stored;
  std::atomic<long long> m_nextFileId{7001};
  // "${NEXT_ID}" (in its quotes) in a fixture: a new number on every use (ids the service hands out).
  mutable std::atomic<long long> m_nextId{900001};
  int m_port = -1;
  std::vector<std::unique_ptr<Listener>> m_extra;
  enum class BidReply { Normal, Malformed, Empty };
  std::atomic<BidReply> m_bidReply{BidReply::Normal};
};

}  // namespace zqs
