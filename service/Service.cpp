/*
 * Serves the app's HTTP interface on loopback addresses, answering from in-memory modules first
 * and fixture files after them. A routed request passes through serve(), which logs it and applies
 * a planned fault around its handler; an action then runs actionReply(), answerAction() and
 * plainActionReply(), and expand() fills in addresses and ids last. Whatever may change the world
 * runs under m_worldMutex and, once keepWorld() has opened a journal, is appended there, so that
 * the next start can replay it. The records, request log and stored files are bounded queues, each
 * under its own mutex. Addresses are bound with bind() and listenAlso() before listen() starts
 * serving, and the "/_test/" routes steer faults and read back the records.
 */
#include "Service.h"

#include "Bid.h"
#include "ByteRange.h"
#include "Fixtures.h"
#include "Gateway.h"
#include "WorldClock.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <sstream>

namespace zqs {

namespace {

constexpr const char* kJson = "application/json;charset=UTF-8";
// Caps both the recorded requests and the request log. Each drops its oldest entry first, so the
// 1001st record pushes out the first.
constexpr size_t kMaxUploads = 1000;
// The message of an envelope forged for a fault's "code", in serve() for a whole request and in
// answerLine() for one line of a gateway call.
constexpr const char* kRefusedByRule = "操作失败";
// Also the limit for the fixture and page files read into a reply: readFile() treats a larger one
// as absent, and the request ends in a 404.
constexpr size_t kMaxBody = 16u << 20;      // request bodies
// Checked after each inflated block, so the output may pass it by at most one 16384-byte buffer
// before unpacking stops.
constexpr size_t kMaxUnpacked = 64u << 20;  // an unpacked gzip body
constexpr size_t kMaxFile = 256u << 20;     // a served file
// Together with the size limit below this bounds the store's memory: 64 files of at most 16 MiB
// each, 1 GiB in all.
constexpr size_t kMaxStoredFiles = 64;      // files kept by the cloud file store
constexpr size_t kMaxStoredFile = 16u << 20;

// The cast matters for bytes above 127, as in UTF-8 text: std::tolower is undefined for a negative
// char.
std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A prefix longer than the text simply does not match, because compare() clamps the length instead
// of throwing.
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// Parses the raw target, not httplib's own parameter list, so that query fields stay apart from
// the fields of a form body. Without a "?" there are none.
Params queryParams(const httplib::Request& req) {
  const size_t mark = req.target.find('?');
  return mark == std::string::npos ? Params() : parseQuery(req.target.substr(mark + 1));
}

// Matches the start only, so a type followed by "; charset=UTF-8" still counts as a form.
bool isForm(const httplib::Request& req) {
  return startsWith(lower(req.get_header_value("Content-Type")), "application/x-www-form-urlencoded");
}

// Empty for a GET and for a POST of any other type, whose body is then data and not parameters.
Params formParams(const httplib::Request& req) {
  return req.method == "POST" && isForm(req) ? parseQuery(req.body) : Params();
}

Params allParams(const httplib::Request& req) {
  Params params = queryParams(req);
  params.merge(formParams(req));
  return params;
}

// The status inside this JSON is the application's own and independent of the HTTP status:
// refuseUnsigned() sends status 1 with HTTP 200.
std::string envelope(int status, const std::string& msg) {
  QJsonObject object{{QStringLiteral("status"), status}, {QStringLiteral("msg"), QString::fromStdString(msg)}};
  return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

void reply(httplib::Response& res, int httpStatus, const std::string& body) {
  res.status = httpStatus;
  res.set_content(body, kJson);
}

// Worker threads call this at the same time, hence gmtime_r with a local buffer. The time is the
// machine's, not that of a WorldMoment.
std::string httpDate() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[64];
  std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  return text;
}

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "a" to "aa" turns "aba" into "aabaa" and ends. The searched text must not be
// empty, or the loop would find a match at every position without end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Gives nothing for a file that cannot be opened, is over the limit or comes up short while
// reading. An empty file is no failure: it gives an empty string. The size is checked before the
// memory for it is taken.
std::optional<std::string> readFile(const std::filesystem::path& path, size_t limit) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > limit) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes(size, '\0');
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

// The two bytes every gzip stream begins with. The encoding header alone does not tell, since
// plain bodies carry it too.
bool isGzip(const std::string& bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

// Unpacks a whole gzip stream or gives nothing: a damaged, cut off or overlarge one yields no
// partial text. Adding 16 to the window bits makes zlib accept the gzip wrapper only. Bytes after
// the end of the first stream are ignored.
std::optional<std::string> gunzip(const std::string& packed) {
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  char buffer[16384];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) break;
    out.append(buffer, sizeof buffer - stream.avail_out);
    // The two assignments below turn a step that went well into a failure, which ends the loop and
    // makes the result differ from Z_STREAM_END.
    if (out.size() > kMaxUnpacked) result = Z_MEM_ERROR;
    // With the input used up and room left in the buffer, no more output can come, so the stream
    // was cut off. A full buffer is different: more output may still be waiting inside zlib, and
    // the loop goes round again.
    if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) result = Z_BUF_ERROR;
  }
  // Reached from every way out of the loop, so zlib's state is released on failure too.
  inflateEnd(&stream);
  if (result != Z_STREAM_END) return std::nullopt;
  return out;
}

// Closes the connection a request came in on, before anything is written to it: the
// client sees the peer go away without a reply. httplib does not hand the socket to
// handlers, so it is found among the process's sockets by its two addresses.
void dropConnection(const httplib::Request& req) {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    const int fd = std::atoi(entry->d_name);
    // Skips the standard streams, and with them "." and "..", which atoi() reads as 0.
    if (fd <= 2) continue;
    sockaddr_in local{};
    sockaddr_in peer{};
    socklen_t localLength = sizeof local;
    socklen_t peerLength = sizeof peer;
    // Descriptors that are no sockets fail here and are passed over, as are sockets of another
    // family than IPv4.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localLength) != 0 || local.sin_family != AF_INET) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) continue;
    // The socket is shut down and not closed: httplib still owns the descriptor and closes it
    // itself. Closing it here would free its number for another thread's file or socket, which
    // httplib would then close by mistake.
    if (ntohs(local.sin_port) == req.local_port && ntohs(peer.sin_port) == req.remote_port) {
      ::shutdown(fd, SHUT_RDWR);
      break;
    }
  }
  closedir(dir);
}

// Goes by the extension in any case, so "A.MP3" is audio. A name without an extension, or with one
// not listed, is plain bytes.
std::string contentTypeFor(const std::filesystem::path& path) {
  const std::string ext = lower(path.extension().string());
  if (ext == ".mp3") return "audio/mpeg";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".bmp") return "image/bmp";
  if (ext == ".json") return "application/json";
  if (ext == ".txt") return "text/plain;charset=UTF-8";
  if (ext == ".html" || ext == ".htm") return "text/html;charset=UTF-8";
  if (ext == ".js") return "text/javascript;charset=UTF-8";
  return "application/octet-stream";
}

// A relative path of plain names: no "..", no empty or hidden segment, no odd characters.
bool isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.size() > 512 || path.front() == '/') return false;
  std::stringstream parts(path);
  std::string part;
  while (std::getline(parts, part, '/')) {
    // The leading dot covers ".", ".." and hidden names at once; an empty segment comes from a
    // doubled slash, as in "a//b".
    if (part.empty() || part.front() == '.') return false;
    for (unsigned char c : part) {
      if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    }
  }
  // getline() yields no empty last segment for "a/", so a trailing slash has to be refused here.
  return path.back() != '/';
}

// Each value becomes a JSON string, numbers included, so a reader of the records compares texts.
QJsonObject toJson(const Params& params) {
  QJsonObject object;
  for (const auto& [key, value] : params) object.insert(QString::fromStdString(key), QString::fromStdString(value));
  return object;
}

// Takes the whole text or nothing: "12x" is refused because strtol() stops before its end. The
// limit of nine characters, sign included, keeps the number within a long, so no overflow has to
// be detected. With the bounds 0 and 600000, "600000" passes and "600001" does not.
std::optional<int> toInt(const std::string& text, int low, int high) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < low || value > high) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

// One recorded request or gateway line. The path is kept beside the JSON so that received() can
// filter without looking into the record.
struct Service::Upload {
  QJsonObject record;
  std::string path;
};

// The order of the steps matters. Profiles and community read the catalogue before it is moved
// into the CatalogueService, the names of the reader's books are copied before the reader
// catalogue is moved, and the callbacks between modules are set once both sides exist. They hold
// raw pointers to modules this service owns, so none of these may be replaced later.
Service::Service(ServiceOptions options) : m_options(std::move(options)), m_server(makeServer()) {
  if (m_options.catalogue) {
    for (const demo::Person& p : m_options.catalogue->people) {
      // Profiles are looked up by session token, so a person without one gets no record here.
      if (p.token.isEmpty()) continue;
      const QJsonObject& more = p.profile;
      m_profiles.open(p.token.toStdString(),
                      {p.id, p.name, p.desc, more.value(QLatin1String("email")).toString(),
                       more.value(QLatin1String("emailVerified")).toBool(), more.value(QLatin1String("sex")).toInteger(),
                       more.value(QLatin1String("birthday")).toString(), more.value(QLatin1String("areaIds")).toString(),
                       1, {}});
    }
    // The profile and binding missions are done by what the account's record holds.
    m_ledger.setMissionCondition([this](const std::string& token, int publishType) {
      // Type 39 asks for a complete profile and type 41 for a bound social account; this condition
      // holds for no other type.
      return publishType == 39 ? m_profiles.profileComplete(token) : publishType == 41 && m_profiles.socialBound(token);
    });
  }
  // The community is built on the catalogue's people and works, so without a catalogue its data
  // stays unused.
  if (m_options.catalogue && m_options.community) {
    std::map<qint64, QString> readerBooks;
    if (m_options.readerCatalogue) {
      for (const demo::ReaderBook& b : m_options.readerCatalogue->books) readerBooks[b.id] = b.name;
    }
    m_community = std::make_unique<CommunityService>(*m_options.catalogue, std::move(*m_options.community),
                                                     std::move(readerBooks));
    // A moved-from optional still counts as filled, so it is emptied by hand; the same goes for
    // the two catalogues below.
    m_options.community.reset();
  }
  if (m_options.catalogue) {
    m_catalogue = std::make_unique<CatalogueService>(std::move(*m_options.catalogue), m_options.files, m_ledger);
    m_options.catalogue.reset();
    CatalogueService* names = m_catalogue.get();
    // Order type 29 means a programme and each other type a book, the same reading as in the tip
    // callback below.
    m_ledger.setTipNames([names](qint64 orderType, qint64 id) { return names->entityName(orderType == 29, id); });
    if (m_community) {
      CommunityService* community = m_community.get();
      m_catalogue->setCommunityCounts(
          [community](int type, qint64 id) { return community->commentCount(type, id); },
          [community](qint64 person) { return community->fanCount(person); });
      m_catalogue->setCommunityFollows([community](qint64 who, qint64 whom) { return community->isFollowing(who, whom); });
      // The account book lists what the world's accounts earned before the run.
      std::map<qint64, std::vector<Ledger::Earned>> earned;
      // Collected by account first, so that the account book gets each account's earlier records
      // in one call.
      for (const demo::PointRecord& r : community->pointsHistory()) {
        earned[r.account].push_back({r.id, r.name, r.point, r.time.toMSecsSinceEpoch()});
      }
      for (auto& [account, records] : earned) m_ledger.setEarnedBefore(account, std::move(records));
      // A post's picture is a file its writer uploaded to the file store.
      community->setUploadedFiles([this](qint64 fileId) -> std::optional<std::string> {
        // This may run inside a write that holds m_worldMutex, so the order is m_worldMutex first
        // and m_storeMutex second, as in keepFile(). Taking them the other way round could
        // deadlock. The key returned is the path under "/files/"; a file already pushed out of the
        // store has none.
        std::lock_guard lock(m_storeMutex);
        for (const StoredFile& f : m_stored) {
          if (f.fileId == fileId) return f.key;
        }
        return std::nullopt;
      });
      // A membership the account book sold marks the buyer's rows as a member's.
      community->setBoughtMembership([this](qint64 person) { return m_ledger.isMemberUser(person); });
      // A tip the account book takes is one of the community's tipping records.
      m_ledger.setOnTip([community](const Ledger::Tipped& t) {
        const int type = t.orderType == 29 ? demo::entity::kProgramme : demo::entity::kBook;
        community->addTip(type, t.entityId, t.userId, t.fen, t.message);
      });
    }
  }
  // A mission event is credited by the row the task list serves for the same request.
  m_ledger.setTaskList([this](const Params& params) {
    // The task list is asked with the event's own parameters less the two that belong to the
    // event. It goes through plainActionReply() and not actionReply(), which may lock m_worldMutex
    // while the write that asks already holds it.
    Params request = params;
    request.erase("taskId");
    request.erase("reqId");
    const std::optional<std::string> text = plainActionReply("integral", "taskList", request);
    if (!text) return QJsonArray();
    // A reply that is no JSON object, or has no "list", ends up as an empty array, the same as no
    // reply at all.
    return QJsonDocument::fromJson(QByteArray::fromStdString(*text)).object().value(QLatin1String("list")).toArray();
  });
  // Exists with or without a reader catalogue, which is why later code uses it without a check,
  // while m_readerStore has to be tested each time.
  m_readerBooks = std::make_unique<ReaderBooks>(m_options.readerTextPublicKey);
  if (m_options.readerCatalogue) {
    m_readerStore = std::make_unique<ReaderStore>(std::move(*m_options.readerCatalogue));
    m_options.readerCatalogue.reset();
    m_readerStore->setTexts(m_readerBooks.get());
    // The reader's three modules depend on one another: the texts ask the store how many chapters
    // a book has, the payments ask it how a book is sold, and the store and the texts both ask the
    // payments what a session bought. Callbacks let them be built one after another in spite of
    // that circle.
    m_readerBooks->setStoreChapters([store = m_readerStore.get()](qint64 book) { return store->chapterCount(book); });
    m_readerPayments.setStoreSales([store = m_readerStore.get()](qint64 book) { return store->sale(book); });
    m_readerStore->setBought([this](const std::string& token, qint64 book, int section) {
      return m_readerPayments.bought(token, book, section);
    });
  }
  m_readerPayments.setTexts(m_readerBooks.get());
  m_readerBooks->setBought([this](const std::string& token, qint64 book, int section) {
    return m_readerPayments.bought(token, book, section);
  });
  if (m_readerStore && m_community) {
    CommunityService* community = m_community.get();
    m_readerStore->setCommentCount(
        [community](qint64 book) { return community->commentCount(demo::entity::kReaderBook, book); });
  }
  // Only the catalogue knows which account a token belongs to, so a reader store alone stays
  // without this callback.
  if (m_catalogue && m_readerStore) {
    CatalogueService* catalogue = m_catalogue.get();
    m_readerStore->setAccountOf([catalogue](const std::string& token) { return catalogue->accountId(token); });
  }
  // Comes last because the web page routes are read from m_catalogue, which must be in place by
  // then.
  route(*m_server);
}

// The entry for each action, plain or from a gateway line. What is known to be a read runs without
// the lock, beside other requests; all else, unknown actions included, runs one at a time so that
// the journal's order is the order in which the world changed. The text returned still holds its
// placeholders, which the callers expand.
std::optional<std::string> Service::actionReply(const std::string& service, const std::string& action,
                                                const Params& params) {
  if (isRead(service, action)) return answerAction(service, action, params, nullptr);
  std::lock_guard lock(m_worldMutex);
  // The whole answer happens at one moment, the one the journal keeps for its replay.
  const qint64 now = worldNowMSecs();
  WorldMoment moment(now);
  bool touched = false;
  std::optional<std::string> text = answerAction(service, action, params, &touched);
  // Nothing is kept for an answer that reached no state, nor in a service started without
  // keepWorld().
  if (!touched || !m_journal) return text;
  QJsonArray pairs;
  // Kept as a list of pairs and not as an object, in which a repeated key would lose a value.
  for (const auto& [key, value] : params) pairs.append(QJsonArray{QString::fromStdString(key), QString::fromStdString(value)});
  const QJsonObject request{{QStringLiteral("service"), QString::fromStdString(service)},
                            {QStringLiteral("action"), QString::fromStdString(action)},
                            {QStringLiteral("params"), pairs}};
  // The digest is taken of the unexpanded reply, so ports and handed-out ids do not influence it.
  // An unanswered request gets the digest of the empty text; replay() computes it the same way.
  if (!journal({now, "action", QJsonDocument(request).toJson(QJsonDocument::Compact), md5Hex(text.value_or("")), {}})) {
    // Done in memory but not kept: the app must not take it for done.
    return envelope(500, "服务暂时无法保存，请稍后再试");
  }
  return text;
}

// Puts the account book's and the profile's figures over the answer of whichever module or fixture
// gave it. replay() calls this directly, since it already holds the lock and its writes are in the
// journal. `touched` may be null when the caller does not care whether state was reached.
std::optional<std::string> Service::answerAction(const std::string& service, const std::string& action,
                                                 const Params& params, bool* touched) {
  std::optional<std::string> text = plainActionReply(service, action, params, touched);
  // What a reply says about a demo account's balance, points or sign-in is the account
  // book's, and its own record the account's profile, whoever answered it.
  if (!text || (!Ledger::amends(service, action) && !AccountProfiles::amends(service, action))) return text;
  QJsonParseError error{};
  QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(*text), &error);
  // An answer that is not a JSON object cannot be amended and goes out as it came.
  if (error.error != QJsonParseError::NoError || !document.isObject()) return text;
  QJsonObject reply = document.object();
  // Kept for the comparison after amending: an unchanged reply is returned as the original text,
  // not written anew, which would reorder a fixture's keys and drop its spacing.
  const QJsonObject before = reply;
  // A reply without a numeric status reads as -1 and so does not count as a successful login.
  if (m_community && service == "usercenter" && action == "ClientLogon" && reply.value(QLatin1String("status")).toInt(-1) == 0) {
    // A login's counts of follows, fans and works are those the account's own page shows.
    const Params own{{"token", reply.value(QLatin1String("token")).toString().toStdString()},
                     {"userId", QString::number(reply.value(QLatin1String("userId")).toInteger()).toStdString()}};
    if (const auto page = m_community->answer("userclient", "ClientGetUserInfo", own)) {
      // The spellings are those of the replies themselves. A count the page does not give leaves
      // the login's own in place.
      for (const char* key : {"attentionCount", "fansCount", "collectFolderCount", "ablumnCount", "bookCount"}) {
        if (page->contains(QLatin1String(key))) reply.insert(QLatin1String(key), page->value(QLatin1String(key)));
      }
    }
  }
  // The profile amends what the account book has already amended, so where both set a field the
  // profile's value stands.
  m_ledger.amend(service, action, params, reply);
  m_profiles.amend(service, action, params, reply);
  if (reply == before) return text;
  // Only raised here, not lowered: a reply from a fixture may have been marked stateless, yet
  // amending it can itself change the account book.
  if (touched && Ledger::amendWrites(service, action)) *touched = true;
  return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
}

// One module calling the action a write outweighs any that call it a read, and at least one must
// call it a read. If the account book says read and the catalogue says write, the answer is false;
// if none knows the action it is false too, and actionReply() takes the lock.
bool Service::isRead(const std::string& service, const std::string& action) const {
  bool read = false;
  for (const ActionKind kind :
       {Ledger::kind(service, action), ReaderPayments::kind(service, action),
        m_catalogue ? m_catalogue->kind(service, action) : ActionKind::Unknown,
        m_community ? m_community->kind(service, action) : ActionKind::Unknown}) {
    if (kind == ActionKind::Write) return false;
    read = read || kind == ActionKind::Read;
  }
  return read;
}

// Callers hold m_worldMutex and have checked that m_journal is set. On false the write stands in
// memory only, and the caller must answer with an error.
bool Service::journal(WorldStore::Write write) {
  std::string error;
  if (m_journal->append(write, &error)) return true;
  std::fprintf(stderr, "zq_service: a write could not be kept in the state file: %s\n", error.c_str());
  return false;
}

// Returns the error text, so an empty result means success. A notice from the store is only
// printed and the start goes on.
std::optional<std::string> Service::keepWorld(const std::filesystem::path& folder, const std::string& fingerprint) {
  WorldStore::Opened opened = WorldStore::open(folder, fingerprint);
  if (!opened.store) return opened.error;
  if (!opened.notice.empty()) std::fprintf(stderr, "zq_service: %s\n", opened.notice.c_str());
  // Done before the lock below because replay() takes m_worldMutex itself. The journal is
  // installed only after it, when the world is back where the kept writes left it.
  replay(opened.writes);
  std::lock_guard lock(m_worldMutex);
  m_journal = std::move(opened.store);
  return std::nullopt;
}

// Must not be called by a thread that holds m_worldMutex, since it would then wait for itself.
// Taking the lock also lets a write in progress finish and reach the file first.
void Service::exitClosingWorld(int status) {
  // Held until the end: no write is answered once the file is closed.
  m_worldMutex.lock();
  m_journal.reset();
  // _exit() runs no destructors and flushes no streams, so what was printed has to be pushed out
  // here. It also ends the process without waiting for the worker threads.
  std::fflush(stdout);
  std::fflush(stderr);
  ::_exit(status);
}

// Repeats the kept writes in their order through the handlers of today, since the journal holds
// requests and not states. A reply that differs from the kept digest is counted and reported but
// does not stop the start.
void Service::replay(const std::vector<WorldStore::Write>& writes) {
  std::lock_guard lock(m_worldMutex);
  size_t differ = 0;
  for (const WorldStore::Write& write : writes) {
    const QJsonObject request = QJsonDocument::fromJson(write.request).object();
    // Sets the world clock to the moment the write was made for this round of the loop, as
    // actionReply() did when it was first answered.
    WorldMoment moment(write.time);
    if (write.kind == "file") {
      // An uploaded file is no action: its bytes lie beside the request and go straight back into
      // the store under their old id, so posts that name the id still find it.
      keepFile(request.value(QLatin1String("key")).toString().toStdString(),
               request.value(QLatin1String("fileId")).toInteger(), write.data,
               request.value(QLatin1String("contentType")).toString().toStdString());
      continue;
    }
    Params params;
    for (const QJsonValue& pair : request.value(QLatin1String("params")).toArray()) {
      params.emplace(pair.toArray().at(0).toString().toStdString(), pair.toArray().at(1).toString().toStdString());
    }
    bool touched = false;
    const std::optional<std::string> text =
        answerAction(request.value(QLatin1String("service")).toString().toStdString(),
                     request.value(QLatin1String("action")).toString().toStdString(), params, &touched);
    // An unanswered request counts as the empty text on both sides, so one that had no answer then
    // and has none now is no difference.
    if (md5Hex(text.value_or("")) != write.digest) ++differ;
  }
  if (differ > 0) {
    // A handler changed since the writes were made: the world is what today's code makes of them.
    std::fprintf(stderr, "zq_service: %zu of the %zu kept writes were answered differently this time\n", differ,
                 writes.size());
  }
}

// Asks the sources in a fixed order, and the first to answer wins: account book, profiles,
// community, a fixture chosen by parameters, reader purchases, reader store, catalogue, the
// community's second turn, the reader texts and last a general fixture. Moving a source changes
// which of two possible answers the client sees. No result at all means nobody knew the action.
std::optional<std::string> Service::plainActionReply(const std::string& service, const std::string& action,
                                                     const Params& params, bool* touched) {
  // Every answer reaches the world's state, and a write's is kept, but a fixture's and
  // that of a module that holds no state: so a module added later is kept as it is.
  if (touched) *touched = true;
  // Its argument is evaluated before the flag is cleared, so it wraps a finished answer. A new
  // source that keeps state must return without it, or its writes would be missing from the
  // journal.
  const auto stateless = [touched](auto answer) {
    if (touched) *touched = false;
    return answer;
  };
  // A demo account's money and points are the run's, before any fixture.
  if (auto reply = m_ledger.answer(service, action, params)) {
    return QJsonDocument(*reply).toJson(QJsonDocument::Compact).toStdString();
  }
  if (auto reply = m_profiles.answer(service, action, params)) {
    return QJsonDocument(*reply).toJson(QJsonDocument::Compact).toStdString();
  }
  size_t pairs = 0;
  // A fixture found with `pairs` above 0 is served ahead of the reader's modules and the
  // catalogue; one with 0 waits until all of them have declined.
  const auto fixture = findFixture(m_options.fixtures, service, action, params, &pairs);
  const auto json = [](const QJsonObject& reply) { return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString(); };
  if (m_community) {
    // A test that scripts the community does so under a session token of its own (not one
    // of the demo world's, which `./run` sends).
    const std::string name = fixture ? fixture->filename().string() : std::string();
    // A name with ".token-abc" passes, one with ".token-demo-1" does not: for a demo session the
    // community itself answers.
    const bool ownToken = pairs > 0 && name.find(".token-") != std::string::npos && name.find(".token-demo-") == std::string::npos;
    if (ownToken) return stateless(readFile(*fixture, kMaxBody));
    if (auto reply = m_community->answer(service, action, params)) {
      // An account's own record: the catalogue's balance over the community's person.
      if (m_catalogue && action == "ClientGetUserInfo") {
        if (auto text = m_catalogue->answer(service, action, params)) {
          // The catalogue's fields are laid over the community's, so where both give one the
          // catalogue's value stands and the community's other fields remain.
          const QJsonObject own = QJsonDocument::fromJson(QByteArray::fromStdString(*text)).object();
          for (auto it = own.begin(); it != own.end(); ++it) reply->insert(it.key(), it.value());
        }
      }
      // Not marked stateless: the community changes with its writes, so they have to be kept.
      return json(*reply);
    }
  }
  if (fixture && pairs > 0) return stateless(readFile(*fixture, kMaxBody));
  // Both clients ask for the books bought; the reader's request names no book type ("t")
  // and is answered with the reader's purchases.
  if (service == "tradeclient" && action == "getBuyBookList" && m_readerStore && params.find("t") == params.end()) {
    // Without a token there is no session whose purchases could be listed, so the reply is status
    // 2 instead of an empty list.
    const std::string& token = paramValue(params, "token");
    const QJsonObject reply = token.empty()
                                  ? QJsonObject{{QStringLiteral("status"), 2}, {QStringLiteral("msg"), QStringLiteral("用户未登录")}}
                                  : m_readerStore->boughtBooks(m_readerPayments.boughtBooks(token));
    return stateless(QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString());
  }
  if (auto reply = m_readerPayments.answer(service, action, params)) {
    // Returned without stateless(), since purchases are state. The chapter list is handed over as
    // a callback, so it is only built when readerDetail() really needs it.
    return readerDetail(service, action, *reply, [&] { return m_readerPayments.answer("read", "bookResources", params); });
  }
  if (m_readerStore) {
    if (auto reply = m_readerStore->answer(service, action, params)) {
      return stateless(QJsonDocument(*reply).toJson(QJsonDocument::Compact).toStdString());
    }
  }
  if (m_catalogue) {
    if (auto text = m_catalogue->answer(service, action, params)) return text;
  }
  if (m_community) {
    if (auto reply = m_community->answerAfterCatalogue(service, action, params)) return stateless(json(*reply));
  }
  if (auto reply = m_readerBooks->answer(service, action, params)) {
    return stateless(readerDetail(service, action, *reply, [&] { return m_readerBooks->answer("read", "bookResources", params); }));
  }
  // Without a fixture the result is empty, which the action handler turns into a 404 and a gateway
  // line into a 404 envelope.
  return stateless(fixture ? readFile(*fixture, kMaxBody) : std::nullopt);
}

// Completes the reply to "read/bookInfo" alone; any other reply is only turned into text and the
// callback is not called. The first and newest chapters are filled in even without a reader store,
// because that step is static.
std::string Service::readerDetail(const std::string& service, const std::string& action, QJsonObject reply,
                                  const std::function<std::optional<QJsonObject>()>& catalogue) const {
  if (service == "read" && action == "bookInfo") {
    if (m_readerStore) m_readerStore->describeDetail(reply);
    ReaderStore::putFirstAndNewest(reply, catalogue());
  }
  return QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString();
}

// The handlers of the extra listeners use this object, so their threads must have ended before any
// member goes. All are told to stop first and joined afterwards, so they wind down together. A
// listener whose thread was never started is not joinable.
Service::~Service() {
  for (auto& listener : m_extra) listener->server->stop();
  for (auto& listener : m_extra) {
    if (listener->thread.joinable()) listener->thread.join();
  }
}

// Used for the main server and for each extra listener, so both have the same limits and socket
// options. The result is neither bound nor routed yet.
std::unique_ptr<httplib::Server> Service::makeServer() {
  auto server = std::make_unique<httplib::Server>();
  // Delayed replies hold a worker each; leave room for the requests that go on meanwhile.
  server->new_task_queue = [] { return new httplib::ThreadPool(32); };
  // httplib refuses a larger body itself, before a handler sees it.
  server->set_payload_max_length(kMaxBody);
  // Headers and body go out in separate writes; without this each reply waits for the
  // peer's delayed acknowledgement.
  server->set_tcp_nodelay(true);
  // The port is this service's alone: the library's default (SO_REUSEPORT) let a second
  // service bind the same port and take half of the first one's requests. SO_REUSEADDR
  // only lets a restart bind while the last run's connections wind down.
  server->set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
  });
  return server;
}

// Port 0 takes any free port. Returns the bound port, or -1 when binding failed. Replies build
// their own address from m_port, so this comes before listen().
int Service::bind(int port) {
  if (port == 0) {
    m_port = m_server->bind_to_any_port("127.0.0.1");
  } else {
    m_port = m_server->bind_to_port("127.0.0.1", port) ? port : -1;
  }
  return m_port > 0 ? m_port : -1;
}

// Adds a second loopback address serving the same routes, and returns its port or -1. It has to be
// called before listen(), which starts a thread for each listener present then; requests read
// m_extra without a lock, so it must not grow while serving.
int Service::listenAlso(const std::string& name, const std::string& address, int port) {
  in_addr parsed{};
  if (!isPlainName(name) || inet_pton(AF_INET, address.c_str(), &parsed) != 1) return -1;
  const uint32_t host = ntohl(parsed.s_addr);
  if ((host >> 24) != 127 || host == INADDR_LOOPBACK || port < 0 || port > 65535) return -1;
  for (const auto& other : m_extra) {
    // Names are compared without case because expand() upper-cases them: "cdn" and "CDN" would
    // both claim ${CDN_BASE_URL}.
    if (lower(other->name) == lower(name) || other->address == address) return -1;
  }
  auto listener = std::make_unique<Listener>();
  listener->name = name;
  listener->address = address;
  listener->server = makeServer();
  route(*listener->server);
  listener->port = port == 0 ? listener->server->bind_to_any_port(address)
                             : (listener->server->bind_to_port(address, port) ? port : -1);
  // A listener that could not bind is dropped here with its server and does not enter m_extra.
  if (listener->port <= 0) return -1;
  const int bound = listener->port;
  m_extra.push_back(std::move(listener));
  return bound;
}

// Blocks until the main server stops, with the extra listeners running in threads of their own
// meanwhile. The destructor ends those threads.
bool Service::listen() {
  for (auto& listener : m_extra) {
    httplib::Server* server = listener->server.get();
    // Shared between this loop and the thread, because the thread goes on long after the loop has
    // left this round and its locals.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    listener->thread = std::thread([server, ended] {
      server->listen_after_bind();
      *ended = true;
    });
    // Running (or given up) before anything can stop it: a stop() that came first would be
    // missed, and the join would wait forever.
    while (!server->is_running() && !*ended) std::this_thread::yield();
  }
  return m_server->listen_after_bind();
}

// Compares address and port, since two extra listeners may share a port number on different
// addresses. The main server has the empty name.
std::string Service::listenerOf(const httplib::Request& req) const {
  for (const auto& listener : m_extra) {
    if (req.local_port == listener->port && req.local_addr == listener->address) return listener->name;
  }
  return {};
}

// Fills the placeholders of fixtures and pages when they are sent, as only then are the ports
// known. A placeholder it does not know stays in the text as it is.
std::string Service::expand(std::string text) const {
  text = replaceAll(std::move(text), "${BASE_URL}", "http://127.0.0.1:" + std::to_string(m_port));
  // The quoted token keeps the fixture itself valid JSON.
  const std::string nextId = "\"${NEXT_ID}\"";
  // Each occurrence takes a number of its own, and the quotes go with the token: with the counter
  // at 7, {"id":"${NEXT_ID}"} becomes {"id":7}, a number and not a string.
  for (size_t at = text.find(nextId); at != std::string::npos; at = text.find(nextId, at))
    text.replace(at, nextId.size(), std::to_string(m_nextId++));
  for (const auto& listener : m_extra) {
    std::string upper = listener->name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text = replaceAll(std::move(text), "${" + upper + "_BASE_URL}",
                      "http://" + listener->address + ":" + std::to_string(listener->port));
    text = replaceAll(std::move(text), "${" + upper + "_HOST}", listener->address + ":" + std::to_string(listener->port));
  }
  return text;
}

void Service::route(httplib::Server& server) {

  // The upload clients mark every body "Content-Encoding: gzip", also plain ones; httplib
  // would refuse those while reading the body, so the header is moved aside before that
  // and the upload handler unpacks what really is gzip.
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
    if (startsWith(req.path, "/upload/") && req.has_header("Content-Encoding")) {
      auto& request = const_cast<httplib::Request&>(req);
      const std::string encoding = request.get_header_value("Content-Encoding");
      request.headers.erase("Content-Encoding");
      request.headers.emplace("X-Received-Content-Encoding", encoding);
    }
    // Unhandled lets the normal routing go on; the handler above only touches the headers.
    return httplib::Server::HandlerResponse::Unhandled;
  });

  // Each ordinary route is wrapped, so that it is logged and can be given a fault. The control
  // routes further down are not: a fault must not block the call that lifts it, and they do not
  // count as requests of the app.
  const auto wrap = [this](Handler handler) {
    return [this, handler](const httplib::Request& req, httplib::Response& res) { serve(req, res, handler); };
  };
  const auto actionHandler = wrap([this](const auto& req, auto& res) { action(req, res); });
  // The two groups reach the handler as matches[1], the service, and matches[2], the action.
  server.Get(R"(/zzharu/([^/]+)/([^/]+)\.action)", actionHandler);
  server.Post(R"(/zzharu/([^/]+)/([^/]+)\.action)", actionHandler);
  server.Get(R"(/files/(.+))", wrap([this](const auto& req, auto& res) { file(req, res); }));
  server.Get(R"(/pages/(.+))", wrap([this](const auto& req, auto& res) { page(req, res); }));
  // The limits of 12 and 15 digits keep both numbers within 64 bits, so stoll() cannot overflow on
  // a path that matched.
  server.Get(R"(/readtext/(\d{1,12})/(\d{1,15}))", wrap([this](const auto& req, auto& res) {
    record(req, {}, {}, false);
    // "?oversize" answers 10 MB, more than any chapter text may have.
    const auto text = req.has_param("oversize")
                          ? std::optional<std::string>(std::string(10u << 20, 'A'))
                          : m_readerBooks->encryptedText(std::stoll(req.matches[1]), std::stoll(req.matches[2]));
    if (!text) {
      reply(res, 404, envelope(404, "no text " + req.path));
      return;
    }
    res.status = 200;
    res.set_content(*text, "text/plain");
  }));
  // The pattern admits neither "/" nor ".", so the name can go into a file path without a further
  // check.
  server.Get(R"(/h5/help/([A-Za-z0-9_-]+))", wrap([this](const auto& req, auto& res) { helpPage(req, res); }));
  if (m_catalogue) {
    // The catalogue's pages of the mobile web site (letters, digits, "/", "-" and "_" only:
    // each address is its own route pattern).
    for (const std::string& path : m_catalogue->webPagePaths()) {
      server.Get(path, wrap([this](const httplib::Request& req, httplib::Response& res) {
        record(req, {}, {}, false);
        const auto text = m_catalogue->webPage(req.path);
        if (!text) {
          reply(res, 404, envelope(404, "no page " + req.path));
          return;
        }
        res.status = 200;
        res.set_content(expand(*text), "text/html; charset=utf-8");
      }));
    }
  }
  // The road map takes its uploads unsigned; the two routes after it check the signature.
  server.Post("/upload/roadmap", wrap([this](const auto& req, auto& res) { upload(req, res, false); }));
  server.Post("/upload/playAndDown", wrap([this](const auto& req, auto& res) { upload(req, res, true); }));
  server.Post("/upload/clickAdvert", wrap([this](const auto& req, auto& res) { upload(req, res, true); }));
  server.Post("/lb/api/sumaro", wrap([this](const auto& req, auto& res) { bid(req, res); }));
  server.Get("/sns/oauth2/access_token",
             wrap([this](const auto& req, auto& res) { outsideFixture(req, res, "sns", "access_token"); }));
  server.Get("/sns/userinfo", wrap([this](const auto& req, auto& res) { outsideFixture(req, res, "sns", "userinfo"); }));
  // Both clients' calls of these paths are answered from fixtures alike, whether sent by GET or
  // POST. The handler copies `action`, because it outlives the loop variable.
  for (const auto& [path, action] : {std::pair<std::string, std::string>{"/v1/uerNetInfo/genUnikey", "genUnikey"},
                                     {"/v2/token/netInfoAuthToken", "netInfoAuthToken"}}) {
    const auto handler = wrap([this, action](const auto& req, auto& res) { outsideFixture(req, res, "unicom", action); });
    server.Get(path, handler);
    server.Post(path, handler);
  }
  server.Get("/freeflow", wrap([this](const auto& req, auto& res) {
    record(req, req.body, "", false);
    freeflowPage(res);
  }));
  server.Get("/", wrap([this](const auto& req, auto& res) { proxy(req, res); }));
  server.Post("/", wrap([this](const auto& req, auto& res) { proxy(req, res); }));
  server.Post("/upload/store", wrap([this](const auto& req, auto& res) { storeUpload(req, res); }));

  // Registers a control under both methods: a query is enough for most, while POST lets fail()
  // take a whole reply as its body.
  const auto control = [&server](const std::string& path, const Handler& handler) {
    server.Get(path, handler);
    server.Post(path, handler);
  };
  control("/_test/fail", [this](const auto& req, auto& res) { fail(req, res); });
  control("/_test/reset", [this](const auto&, auto& res) { reset(res); });
  control("/_test/release", [this](const auto& req, auto& res) { release(req, res); });
  control("/_test/received", [this](const auto& req, auto& res) { received(req, res); });
  control("/_test/requests", [this](const auto&, auto& res) { requests(res); });
  control("/_test/bid", [this](const auto& req, auto& res) { bidControl(req, res); });

  server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // A handler that wrote its own error body keeps it. An envelope is added only where httplib
    // refused the request itself or no route matched.
    if (res.body.empty()) {
      const std::string msg = res.status == 416 ? "unreadable range " + req.get_header_value("Range")
                                                : "no route for " + req.path;
      res.set_content(envelope(res.status, msg), kJson);
    }
    res.set_header("Date", httpDate());
  });
}

// The request is logged before any fault, so even a dropped one is counted. The fault then acts in
// two places: waiting and dropping come before the handler, changes to the reply after it. The
// order of those changes matters, since each works on what the one before left.
void Service::serve(const httplib::Request& req, httplib::Response& res, const Handler& handler) {
  {
    std::lock_guard lock(m_requestLogMutex);
    m_requestLog.push_back(QJsonObject{{QStringLiteral("path"), QString::fromStdString(req.path)},
                                       {QStringLiteral("listener"), QString::fromStdString(listenerOf(req))},
                                       {QStringLiteral("userAgent"), QString::fromStdString(req.get_header_value("User-Agent"))}});
    while (m_requestLog.size() > kMaxUploads) m_requestLog.pop_front();
  }
  const std::optional<Fault> fault = m_faults.take(req.path);
  if (fault && (fault->delayMs > 0 || fault->hold)) m_faults.wait(*fault);
  // A dropped request does not reach its handler, so nothing in the world changes. The 500 is
  // there for httplib alone, as the client's connection is already shut.
  if (fault && fault->drop) {
    dropConnection(req);
    res.status = 500;
    return;
  }
  // Runs even when the fault then replaces the reply: an app told that a purchase failed may find
  // it done, as when a reply is lost on its way.
  handler(req, res);
  res.set_header("Date", fault && fault->date ? *fault->date : httpDate());
  if (!fault) return;
  if (fault->status != 0) res.status = fault->status;
  // Comes after the status and before the content, so a fault that gives both a code and a content
  // sends the content.
  if (fault->code) res.set_content(envelope(*fault->code, kRefusedByRule), kJson);
  if (fault->content) {
    res.set_content(expand(*fault->content), kJson);
    res.headers.erase("Content-Range");  // it described the body that was replaced
  }
  switch (fault->body) {
    case Fault::Body::Normal:
      break;
    case Fault::Body::Empty:
      res.body.clear();
      break;
    case Fault::Body::Malformed:
      res.set_content("<html><body>服务暂不可用</body></html>", "text/html;charset=UTF-8");
      break;
    case Fault::Body::Truncated: {
      // The headers promise the whole body; half of it is sent, then the connection closes.
      auto body = std::make_shared<std::string>(std::move(res.body));
      res.body.clear();
      const std::string type = res.get_header_value("Content-Type");
      // set_content_provider() sets the type itself; without the erase the header would be there
      // twice.
      res.headers.erase("Content-Type");
      res.set_content_provider(body->size(), type, [body](size_t offset, size_t, httplib::DataSink& sink) {
        const size_t half = body->size() / 2;
        // A body of 101 bytes is announced as 101, and 50 are sent. Returning false then makes
        // httplib give up the reply and close the connection.
        if (offset < half) sink.write(body->data() + offset, half - offset);
        return false;
      });
      break;
    }
    case Fault::Body::Short: {
      // Half of the body with headers that agree with it, so that only the length of the
      // whole file can tell it is short: a 206 names the shorter range, any other status
      // no range at all.
      res.body.resize(res.body.size() / 2);
      const std::string range = res.get_header_value("Content-Range");
      res.headers.erase("Content-Range");
      // A 206 with "bytes 100-199/1000" is cut from 100 to 50 bytes and then reads "bytes
      // 100-149/1000": the total after the slash stays.
      const size_t space = range.find(' '), dash = range.find('-'), slash = range.find('/');
      if (res.status == 206 && space != std::string::npos && dash != std::string::npos && slash != std::string::npos) {
        const uint64_t first = std::strtoull(range.c_str() + space + 1, nullptr, 10);
        // An empty body would make the subtraction run below zero in unsigned arithmetic, hence
        // its own case.
        const uint64_t last = res.body.empty() ? first : first + res.body.size() - 1;
        res.set_header("Content-Range", "bytes " + std::to_string(first) + "-" + std::to_string(last) +
                                            range.substr(slash));
      }
      break;
    }
  }
  // Computed after all changes to the body, so a good signature fits the bytes really sent, even
  // forged ones. A truncated reply gets none, since its body has already been moved into the
  // provider.
  if (fault->signature != Fault::ReplySignature::None && fault->body != Fault::Body::Truncated) {
    const std::string sc = fault->signature == Fault::ReplySignature::Good
                               ? md5Hex(res.body + m_options.signKey)
                               : md5Hex("not this body" + m_options.signKey);
    res.set_header("sc", sc);
  }
}

// True means the refusal is already written and the caller has to return at once; on false the
// response is untouched. The refusal is an HTTP 200 with status 1 in the envelope.
bool Service::refuseUnsigned(const std::string& path, const Params& params, httplib::Response& res) const {
  if (checkSignature(path, params, m_options.signKey) == SignatureCheck::Valid) return false;
  reply(res, 200, envelope(1, "签名校验失败"));
  return true;
}

void Service::action(const httplib::Request& req, httplib::Response& res) {
  // Recorded before the signature is checked, so a refused request can be read back as well.
  record(req, req.body, req.get_header_value("Content-Encoding"), false);
  const Params params = allParams(req);
  if (refuseUnsigned(req.path, params, res)) return;
  // The signature checked above covers the whole gateway call; its lines go to actionReply()
  // without a check of their own.
  if (req.matches[1] == "gateway" && (req.matches[2] == "batchOperation" || req.matches[2] == "serialOperation")) {
    gateway(req, res, params, req.matches[2] == "serialOperation");
    return;
  }
  const auto text = actionReply(req.matches[1], req.matches[2], params);
  if (!text) {
    reply(res, 404, envelope(404, "no fixture for " + req.path));
    return;
  }
  reply(res, 200, expand(*text));
}

// Answers several operation lines in one reply, one after another or side by side. The reply's own
// status is 0 whatever the lines gave; each line's outcome is in its "result", a string that holds
// JSON.
void Service::gateway(const httplib::Request& req, httplib::Response& res, const Params& params, bool serial) {
  const auto lines = parseOperations(paramValue(params, "operations"));
  if (!lines) {
    reply(res, 400, envelope(400, "operations must be a JSON array of 1 to " + std::to_string(kMaxGatewayLines) +
                                      " operation lines"));
    return;
  }
  // A serial call stops at the first refused line unless its type is plainly "serial". A parallel
  // call does not look at the type.
  bool failFast = serial;
  if (serial && params.count("type")) {
    const std::string type = paramValue(params, "type");
    if (type == "serial") failFast = false;
    // The reader sends the fail-fast type as "serail_fail_fast".
    else if (type != "serial_fail_fast" && type != "serail_fail_fast") {
      reply(res, 400, envelope(400, "type must be serial, serial_fail_fast or serail_fail_fast"));
      return;
    }
  }
  // What a plain request of the session carries in its URL goes with every line.
  Params common = queryParams(req);
  // The signature, the lines and the type belong to the gateway call and mean nothing to a single
  // action.
  for (const char* own : {"sc", "operations", "type"}) common.erase(own);

  // One slot for each line, sized beforehand: the parallel workers write to different slots and so
  // need no lock, and the reply keeps the order of the lines.
  std::vector<LineAnswer> answers(lines->size());
  if (serial) {
    bool stopped = false;
    for (size_t i = 0; i < lines->size() && !stopped; ++i) {
      recordLine(req, (*lines)[i]);
      answers[i] = answerLine((*lines)[i], m_faults.takeExact(splitOperationLine((*lines)[i]).path), common);
      // Of three lines with the second refused, the third is neither recorded nor run; it is still
      // listed, with its name but without a "result".
      stopped = failFast && answers[i].refused;
    }
  } else {
    // Faults are taken here in line order, before any worker starts. Taken inside the workers, a
    // fault meant for one time would hit whichever thread came first.
    std::vector<std::optional<Fault>> faults;
    faults.reserve(lines->size());
    for (const std::string& line : *lines) {
      recordLine(req, line);
      faults.push_back(m_faults.takeExact(splitOperationLine(line).path));
    }
    std::vector<std::thread> workers;
    workers.reserve(lines->size());
    for (size_t i = 0; i < lines->size(); ++i) {
      workers.emplace_back([&, i] { answers[i] = answerLine((*lines)[i], std::move(faults[i]), common); });
    }
    // The workers refer to locals of this method, so all have to end before it goes on.
    for (auto& worker : workers) worker.join();
  }

  QJsonArray list;
  for (size_t i = 0; i < lines->size(); ++i) {
    QJsonObject item{{QStringLiteral("name"), QString::fromStdString((*lines)[i])}};
    if (answers[i].result) item.insert(QStringLiteral("result"), QString::fromStdString(*answers[i].result));
    list.append(item);
  }
  const QJsonObject object{{QStringLiteral("status"), 0}, {QStringLiteral("msg"), QStringLiteral("成功")},
                           {QStringLiteral("list"), list}};
  reply(res, 200, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

// Gives one line's text and whether it counts as refused, which stops a fail-fast call. Unlike in
// serve(), a fault with a content, code or status takes the action's place: the action is not run
// and changes nothing.
Service::LineAnswer Service::answerLine(const std::string& line, std::optional<Fault> fault, const Params& common) {
  const OperationLine operation = splitOperationLine(line);
  if (fault && (fault->delayMs > 0 || fault->hold)) m_faults.wait(*fault);
  // A dropped line has no result and counts as refused; the connection stays open for the other
  // lines.
  if (fault && fault->drop) return {std::nullopt, true};
  std::string text;
  if (fault && fault->content) {
    text = expand(*fault->content);
  } else if (fault && (fault->code || fault->status != 0)) {
    // A line has no HTTP status of its own, so a fault's status shows as the envelope's status
    // when no code is given.
    text = envelope(fault->code ? *fault->code : fault->status, kRefusedByRule);
  } else {
    Params params = operation.params;
    for (const auto& [key, value] : common) {
      // The line's own parameter goes before the one of the same name in the gateway's URL.
      if (!params.count(key)) params.emplace(key, value);
    }
    const auto replyText = operation.service.empty() ? std::nullopt
                                                     : actionReply(operation.service, operation.action, params);
    text = replyText ? expand(*replyText) : envelope(404, "no fixture for " + operation.path);
  }
  if (fault) {
    switch (fault->body) {
      case Fault::Body::Normal: break;
      case Fault::Body::Empty: text.clear(); break;
      case Fault::Body::Malformed: text = "<html><body>服务暂不可用</body></html>"; break;
      // A line's reply is text inside the gateway's reply: half of it is all either gives.
      case Fault::Body::Truncated:
      case Fault::Body::Short: text.resize(text.size() / 2); break;
    }
  }
  const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  const QJsonValue status = document.object().value(QStringLiteral("status"));
  // Accepted means a JSON object whose status is 0 or "0". A cut or malformed text, a status that
  // is absent and any other value count as refused.
  const bool accepted = document.isObject() && (status.isDouble() || status.isString()) &&
                        status.toVariant().toString() == QStringLiteral("0");
  return {std::move(text), !accepted};
}

// Lists the line under its own path, as if it had been a request by itself; "gateway" names the
// path it really came by. A search in received() thus finds an action however it was sent.
void Service::recordLine(const httplib::Request& req, const std::string& line) {
  const OperationLine operation = splitOperationLine(line);
  auto upload = std::make_shared<Upload>();
  upload->path = operation.path;
  upload->record = QJsonObject{
      {QStringLiteral("method"), QString::fromStdString(req.method)},
      {QStringLiteral("path"), QString::fromStdString(operation.path)},
      {QStringLiteral("query"), toJson(operation.params)},
      {QStringLiteral("form"), QJsonObject()},
      {QStringLiteral("gateway"), QString::fromStdString(req.path)},
      {QStringLiteral("name"), QString::fromStdString(line)},
      {QStringLiteral("listener"), QString::fromStdString(listenerOf(req))},
  };
  std::lock_guard lock(m_uploadsMutex);
  m_uploads.push_back(std::move(upload));
  while (m_uploads.size() > kMaxUploads) m_uploads.pop_front();
}

void Service::page(const httplib::Request& req, httplib::Response& res) {
  const std::string name = req.matches[1];
  // Both the name's form and the configured folder are checked before the disk is touched. Each
  // failure ends in the same 404.
  const auto text = isSafeRelativePath(name) && !m_options.pages.empty()
                        ? readFile(m_options.pages / name, kMaxBody)
                        : std::nullopt;
  if (!text) {
    reply(res, 404, envelope(404, "no page " + name));
    return;
  }
  // A partner page opened from the task list ("task" and the user's "tovu_uid") is that
  // user's partner mission done.
  if (name == "partner.html" && req.has_param("task") && req.has_param("tovu_uid")) {
    // Both values are read as numbers and written anew, so the kept write holds plain digits. If
    // either is unreadable the page is still served, but no mission is credited.
    bool taskOk = false;
    bool userOk = false;
    const qint64 task = QString::fromStdString(req.get_param_value("task")).toLongLong(&taskOk);
    const qint64 user = QString::fromStdString(req.get_param_value("tovu_uid")).toLongLong(&userOk);
    // Kept as the world's other writes are.
    if (taskOk && userOk) actionReply("integral", "partnerPageVisit", {{"userId", std::to_string(user)}, {"taskId", std::to_string(task)}});
  }
  res.status = 200;
  res.set_content(expand(*text), contentTypeFor(name));
}

void Service::helpPage(const httplib::Request& req, httplib::Response& res) {
  record(req, {}, {}, false);  // tests read the token and device the page was asked with
  const std::string name = req.matches[1];
  const auto text = !m_options.pages.empty() ? readFile(m_options.pages / "help" / (name + ".html"), kMaxBody)
                                             : std::nullopt;
  if (!text) {
    reply(res, 404, envelope(404, "no help page " + name));
    return;
  }
  res.status = 200;
  res.set_content(expand(*text), "text/html; charset=utf-8");
}

void Service::file(const httplib::Request& req, httplib::Response& res) {
  // Ranges are answered here; httplib must not cut the body a second time.
  const_cast<httplib::Request&>(req).ranges.clear();
  record(req, {}, {}, false);  // tests read which picture or stream addresses were asked for
  const std::string relative = req.matches[1];
  // An uploaded file goes before one on the disk with the same path and is sent whole, whatever
  // range was asked for.
  if (storedFile(relative, req, res)) return;
  std::error_code error;
  const auto root = std::filesystem::canonical(m_options.files, error);
  // weakly_canonical() resolves symbolic links, so the comparison with the root below sees where
  // the path really leads. A link out of the folder therefore ends in the 404.
  const auto path = isSafeRelativePath(relative) && !error
                        ? std::filesystem::weakly_canonical(root / relative, error)
                        : std::filesystem::path();
  // The slash after the root matters: without it "/srv/files2/a" would pass for a path inside
  // "/srv/files".
  const auto bytes = !path.empty() && !error && startsWith(path.string(), root.string() + "/") &&
                             std::filesystem::is_regular_file(path, error)
                         ? readFile(path, kMaxFile)
                         : std::nullopt;
  if (!bytes) {
    reply(res, 404, envelope(404, "no file " + relative));
    return;
  }
  const uint64_t size = bytes->size();
  res.set_header("Accept-Ranges", "bytes");
  const ByteRange range = parseByteRange(req.get_header_value("Range"), size);
  switch (range.kind) {
    case ByteRange::Kind::Whole:
      res.status = 200;
      res.set_content(*bytes, contentTypeFor(path));
      break;
    case ByteRange::Kind::Part:
      res.status = 206;
      // Both ends are inclusive: for bytes 0 to 99 of a 1000-byte file the header is "bytes
      // 0-99/1000" and the length 99 - 0 + 1 = 100.
      res.set_header("Content-Range", "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) +
                                          "/" + std::to_string(size));
      res.set_content(bytes->substr(range.first, range.last - range.first + 1), contentTypeFor(path));
      break;
    case ByteRange::Kind::Unsatisfiable:
      res.status = 416;
      // A refused range still names the file's size, so the client can ask again with one that
      // fits.
      res.set_header("Content-Range", "bytes */" + std::to_string(size));
      res.set_content(envelope(416, "range not satisfiable"), kJson);
      break;
  }
}

void Service::upload(const httplib::Request& req, httplib::Response& res, bool signedRequest) {
  // The name under which the pre-routing handler put the original encoding header.
  const std::string encoding = req.get_header_value("X-Received-Content-Encoding");
  std::string body = req.body;
  bool unpacked = false;
  bool unreadable = false;
  // Unpacks only when the header says so and the bytes bear it out; a plain body marked as gzip is
  // taken as it is.
  if (lower(encoding).find("gzip") != std::string::npos && isGzip(body)) {
    if (auto plain = gunzip(body)) {
      body = std::move(*plain);
      unpacked = true;
    } else {
      unreadable = true;
    }
  }
  const Params query = queryParams(req);
  const Params form = formParams(req);
  // Comes before both refusals below, so an unreadable or unsigned upload can still be read back.
  // An unreadable one is recorded in its packed form.
  record(req, body, encoding, unpacked);
  if (unreadable) {
    reply(res, 400, envelope(1, "请求数据无法解压"));
    return;
  }
  Params params = query;
  params.merge(Params(form));
  if (signedRequest && refuseUnsigned(req.path, params, res)) return;
  reply(res, 200, envelope(0, "成功"));
}

// Keeps the body twice: "body" in Base64 gives the exact bytes, while "text" is for reading and
// replaces what is not valid UTF-8. A comparison of binary data has to use "body".
void Service::record(const httplib::Request& req, const std::string& body, const std::string& encoding,
                     bool unpacked) {
  auto upload = std::make_shared<Upload>();
  upload->path = req.path;
  const QByteArray bytes(body.data(), static_cast<qsizetype>(body.size()));
  upload->record = QJsonObject{
      {QStringLiteral("method"), QString::fromStdString(req.method)},
      {QStringLiteral("path"), QString::fromStdString(req.path)},
      {QStringLiteral("query"), toJson(queryParams(req))},
      {QStringLiteral("form"), toJson(formParams(req))},
      {QStringLiteral("contentType"), QString::fromStdString(req.get_header_value("Content-Type"))},
      {QStringLiteral("contentEncoding"), QString::fromStdString(encoding)},
      {QStringLiteral("unpacked"), unpacked},
      {QStringLiteral("body"), QString::fromLatin1(bytes.toBase64())},
      {QStringLiteral("text"), QString::fromUtf8(bytes)},
      {QStringLiteral("listener"), QString::fromStdString(listenerOf(req))},
  };
  // The record is built before the lock is taken, so a large body does not hold up other requests.
  std::lock_guard lock(m_uploadsMutex);
  m_uploads.push_back(std::move(upload));
  while (m_uploads.size() > kMaxUploads) m_uploads.pop_front();
}

// Plans a fault for a path or, with "*", for all. Each parameter is read before anything is set,
// so one bad value leaves the faults as they were. With several bad values the reply names the one
// read last.
void Service::fail(const httplib::Request& req, httplib::Response& res) {
  const Params params = allParams(req);
  const std::string path = paramValue(params, "path");
  // The control routes do not go through serve(), so a fault on one of them would never be taken;
  // it is refused here instead.
  if (path != "*" && (path.empty() || path.front() != '/' || startsWith(path, "/_test/"))) {
    reply(res, 400, envelope(1, "path must be a request path or *"));
    return;
  }
  Fault fault;
  std::string problem;
  const auto intParam = [&](const char* key, int low, int high, int& out) {
    // An absent parameter leaves the default of Fault in place; only one that is present but
    // unreadable is an error.
    if (!params.count(key)) return;
    if (auto value = toInt(paramValue(params, key), low, high)) out = *value;
    else problem = std::string("bad ") + key;
  };
  intParam("status", 100, 999, fault.status);
  intParam("delay", 0, 600000, fault.delayMs);
  intParam("times", 1, 1000000, fault.times);
  if (params.count("code")) {
    // Held as an optional because 0 is a code of its own, and negative codes are allowed too.
    if (auto value = toInt(paramValue(params, "code"), -999999, 999999)) fault.code = *value;
    else problem = "bad code";
  }
  const auto flagParam = [&](const char* key, bool& out) {
    if (!params.count(key)) return;
    const std::string value = paramValue(params, key);
    if (value == "1" || value == "true") out = true;
    else if (value != "0" && value != "false") problem = std::string("bad ") + key;
  };
  flagParam("drop", fault.drop);
  flagParam("hold", fault.hold);
  if (params.count("body")) {
    const std::string body = paramValue(params, "body");
    if (body == "empty") fault.body = Fault::Body::Empty;
    else if (body == "malformed") fault.body = Fault::Body::Malformed;
    else if (body == "truncated") fault.body = Fault::Body::Truncated;
    else if (body == "short") fault.body = Fault::Body::Short;
    else if (body != "normal") problem = "bad body";
  }
  if (params.count("sc")) {
    const std::string sc = paramValue(params, "sc");
    if (sc == "good") fault.signature = Fault::ReplySignature::Good;
    else if (sc == "bad") fault.signature = Fault::ReplySignature::Bad;
    else problem = "bad sc";
  }
  if (params.count("content")) fault.content = paramValue(params, "content");
  // A POST body that is no form is itself the reply to serve and goes before a "content"
  // parameter. The other settings then have to come in the query.
  if (req.method == "POST" && !isForm(req) && !req.body.empty()) fault.content = req.body;
  if (params.count("date")) fault.date = paramValue(params, "date");
  if (!problem.empty()) {
    reply(res, 400, envelope(1, problem));
    return;
  }
  m_faults.set(path, fault);
  reply(res, 200, envelope(0, "ok"));
}

void Service::release(const httplib::Request& req, httplib::Response& res) {
  const Params params = allParams(req);
  // No path is handed on as the empty text. A path that is given but empty is refused below, so
  // that a slip does not pass for a call without one.
  const std::string path = params.count("path") ? paramValue(params, "path") : std::string();
  if (params.count("path") && path.empty()) {
    reply(res, 400, envelope(1, "path must be a request path or *"));
    return;
  }
  m_faults.release(path);
  reply(res, 200, envelope(0, "ok"));
}

// The records come oldest first and stay listed after reading. A path filters by exact equality;
// without one all are returned.
void Service::received(const httplib::Request& req, httplib::Response& res) {
  const Params params = allParams(req);
  const bool filtered = params.count("path") != 0;
  const std::string path = paramValue(params, "path");
  QJsonArray list;
  {
    std::lock_guard lock(m_uploadsMutex);
    for (const auto& upload : m_uploads) {
      if (!filtered || upload->path == path) list.append(upload->record);
    }
  }
  const QJsonObject object{{QStringLiteral("status"), 0}, {QStringLiteral("list"), list}};
  reply(res, 200, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

// Unlike received(), this lists each request that went through serve(), also those whose handler
// records nothing or that a fault dropped.
void Service::requests(httplib::Response& res) {
  QJsonArray list;
  {
    std::lock_guard lock(m_requestLogMutex);
    for (const auto& entry : m_requestLog) list.append(entry);
  }
  const QJsonObject object{{QStringLiteral("status"), 0}, {QStringLiteral("list"), list}};
  reply(res, 200, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

// Recorded before it is checked, so a malformed request can be read back. The body is binary and
// is kept in Base64 only.
void Service::bid(const httplib::Request& req, httplib::Response& res) {
  auto upload = std::make_shared<Upload>();
  upload->path = req.path;
  const QByteArray bytes(req.body.data(), static_cast<qsizetype>(req.body.size()));
  upload->record = QJsonObject{
      {QStringLiteral("method"), QString::fromStdString(req.method)},
      {QStringLiteral("path"), QString::fromStdString(req.path)},
      {QStringLiteral("contentType"), QString::fromStdString(req.get_header_value("Content-Type"))},
      {QStringLiteral("body"), QString::fromLatin1(bytes.toBase64())},
  };
  {
    std::lock_guard lock(m_uploadsMutex);
    m_uploads.push_back(std::move(upload));
    while (m_uploads.size() > kMaxUploads) m_uploads.pop_front();
  }
  if (!isWellFormedBidRequest(req.body)) {
    res.status = 400;
    res.set_content("not a bid request", "text/plain");
    return;
  }
  const std::optional<std::string> response = loadBidResponse(ZQ_SERVICE_BID_RESPONSE);
  if (!response) {
    res.status = 404;
    res.set_content("no bid response fixture", "text/plain");
    return;
  }
  std::string body = *response;
  // The choice was made by bidControl() in another request, possibly on another thread, hence the
  // load(). The variants are derived from the same fixture, so that file has to exist even for the
  // empty reply.
  switch (m_bidReply.load()) {
    case BidReply::Malformed: body = truncatedBidResponse(body); break;
    case BidReply::Empty: body = emptyBidResponse(); break;
    case BidReply::Normal: break;
  }
  res.status = 200;
  res.set_content(body, "application/octet-stream");
}

// The choice holds for all bids that follow until another call or reset() changes it; it does not
// wear off after a number of requests.
void Service::bidControl(const httplib::Request& req, httplib::Response& res) {
  const std::string choice = paramValue(allParams(req), "reply");
  if (choice == "normal") {
    m_bidReply = BidReply::Normal;
  } else if (choice == "malformed") {
    m_bidReply = BidReply::Malformed;
  } else if (choice == "empty") {
    m_bidReply = BidReply::Empty;
  } else {
    reply(res, 400, envelope(1, "reply must be normal, malformed or empty"));
    return;
  }
  reply(res, 200, envelope(0, "ok"));
}

// Answers calls the app makes to services other than its own. No signature is checked and no
// module asked, and only ${BASE_URL} is filled in, not the other placeholders of expand().
void Service::outsideFixture(const httplib::Request& req, httplib::Response& res, const std::string& folder,
                             const std::string& action) {
  record(req, req.body, req.get_header_value("Content-Encoding"), false);
  const auto fixture = findFixture(m_options.fixtures, folder, action, allParams(req));
  const auto text = fixture ? readFile(*fixture, kMaxBody) : std::nullopt;
  if (!text) {
    reply(res, 404, envelope(404, "no fixture for " + req.path));
    return;
  }
  reply(res, 200, replaceAll(*text, "${BASE_URL}", "http://127.0.0.1:" + std::to_string(m_port)));
}

// The caller has recorded the request already, so this only serves the page.
void Service::freeflowPage(httplib::Response& res) {
  const auto text = readFile(m_options.fixtures / "web" / "freeflow.html", kMaxBody);
  if (!text) {
    reply(res, 404, envelope(404, "no order page fixture"));
    return;
  }
  res.status = 200;
  res.set_content(replaceAll(*text, "${BASE_URL}", "http://127.0.0.1:" + std::to_string(m_port)),
                  "text/html;charset=UTF-8");
}

void Service::proxy(const httplib::Request& req, httplib::Response& res) {
  record(req, req.body, req.get_header_value("Content-Encoding"), false);
  // The origin is all that follows "url=" (it may hold "&" of its own), decoded once.
  const size_t mark = req.target.find('?');
  const std::string query = mark == std::string::npos ? std::string() : req.target.substr(mark + 1);
  const size_t urlAt = query.find("url=");
  // The text has to begin a parameter: in "curl=x" the match is preceded by "c" and does not
  // count.
  const bool urlIsParam = urlAt != std::string::npos && (urlAt == 0 || query[urlAt - 1] == '&');
  if (!urlIsParam) {
    reply(res, 404, envelope(404, "no route for " + req.path));
    return;
  }
  // Only what stands before "url=" is searched for credentials, so an "xyz" inside the origin's
  // own query is not taken for the proxy's. Passing false leaves a "+" as it is.
  const std::string credentials = httplib::detail::decode_url(paramValue(parseQuery(query.substr(0, urlAt)), "xyz"), false);
  const std::string origin = httplib::detail::decode_url(query.substr(urlAt + 4), false);

  // key:time:digest, the digest being MD5("key:secret:time") for a known pair.
  const size_t firstColon = credentials.find(':');
  // The key ends at the first colon and the digest starts after the last, so the time may hold
  // colons: "k:12:30:d" gives key "k", time "12:30" and digest "d". With fewer than two colons the
  // request is refused.
  const size_t lastColon = credentials.rfind(':');
  bool authorised = false;
  if (firstColon != std::string::npos && lastColon > firstColon) {
    const std::string key = credentials.substr(0, firstColon);
    const std::string time = credentials.substr(firstColon + 1, lastColon - firstColon - 1);
    const std::string digest = credentials.substr(lastColon + 1);
    const auto text = readFile(m_options.fixtures / "unicom" / "proxy-credentials.json", kMaxBody);
    // An absent or unreadable file gives no pairs, and so each request is refused.
    const QJsonArray pairs = text ? QJsonDocument::fromJson(QByteArray::fromStdString(*text))
                                        .object()
                                        .value(QStringLiteral("credentials"))
                                        .toArray()
                                  : QJsonArray();
    for (const auto& pair : pairs) {
      const QJsonObject object = pair.toObject();
      if (object.value(QStringLiteral("key")).toString().toStdString() != key) continue;
      const std::string secret = object.value(QStringLiteral("secret")).toString().toStdString();
      if (md5Hex(key + ":" + secret + ":" + time) == digest) authorised = true;
    }
  }
  if (!authorised) {
    reply(res, 403, envelope(403, "proxy credentials refused"));
    return;
  }
  // Only this machine's loopback range is ever fetched.
  static const std::regex loopback(R"(^http://(127\.\d{1,3}\.\d{1,3}\.\d{1,3})(?::(\d{1,5}))?(/.*)?$)");
  std::smatch parts;
  if (!std::regex_match(origin, parts, loopback)) {
    reply(res, 400, envelope(400, "the proxy forwards only to 127.0.0.0/8 over http"));
    return;
  }
  const int port = parts[2].matched ? std::atoi(parts[2].str().c_str()) : 80;
  const std::string path = parts[3].matched ? parts[3].str() : "/";
  httplib::Client client(parts[1].str(), port);
  client.set_connection_timeout(5);
  client.set_read_timeout(30);
  httplib::Headers headers;
  // The range is the one header of the client that is passed on, besides the content type of a
  // POST.
  if (req.has_header("Range")) headers.emplace("Range", req.get_header_value("Range"));
  const auto result = req.method == "POST"
                          ? client.Post(path, headers, req.body, req.get_header_value("Content-Type"))
                          : client.Get(path, headers);
  if (!result) {
    reply(res, 502, envelope(502, "the origin did not answer"));
    return;
  }
  // The origin answered the range already; httplib must not cut the body a second time.
  const_cast<httplib::Request&>(req).ranges.clear();
  // The origin's status goes through as it is, so a 206 or a 404 reaches the client. Only an
  // origin that gives no answer becomes a 502.
  res.status = result->status;
  // "sc" is the reply's signature: it fits the body passed on unchanged below, so the client can
  // check it as if it had asked the origin directly.
  for (const char* header : {"Content-Range", "Accept-Ranges", "sc"}) {
    if (result->has_header(header)) res.set_header(header, result->get_header_value(header));
  }
  res.set_content(result->body, result->get_header_value("Content-Type"));
}

// Takes a file in the parts "token", "key" and "file", keeps it and answers with its key and id.
// The request is recorded first, so refused uploads are listed too. Errors have the form {"error":
// ...} and not the usual envelope.
void Service::storeUpload(const httplib::Request& req, httplib::Response& res) {
  // A part that was not sent reads as an empty one, so the checks below need no case of their own
  // for it.
  const auto field = [&req](const std::string& name) {
    return req.has_file(name) ? req.get_file_value(name) : httplib::MultipartFormData();
  };
  const httplib::MultipartFormData token = field("token");
  const httplib::MultipartFormData key = field("key");
  const httplib::MultipartFormData file = field("file");
  {
    // Recorded with the text fields only; the file's size stands for its bytes.
    auto upload = std::make_shared<Upload>();
    upload->path = req.path;
    QJsonObject form;
    for (const auto& [name, part] : req.files) {
      form.insert(QString::fromStdString(name), part.filename.empty() ? QString::fromStdString(part.content)
                                                                      : QStringLiteral("<%1 bytes>").arg(part.content.size()));
    }
    upload->record = QJsonObject{{QStringLiteral("method"), QString::fromStdString(req.method)},
                                 {QStringLiteral("path"), QString::fromStdString(req.path)},
                                 {QStringLiteral("query"), QJsonObject()},
                                 {QStringLiteral("form"), form},
                                 {QStringLiteral("contentType"), QString::fromStdString(req.get_header_value("Content-Type"))}};
    std::lock_guard lock(m_uploadsMutex);
    m_uploads.push_back(std::move(upload));
    while (m_uploads.size() > kMaxUploads) m_uploads.pop_front();
  }
  const auto errorReply = [&res](int status, const std::string& text) {
    const QJsonObject object{{QStringLiteral("error"), QString::fromStdString(text)}};
    reply(res, status, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
  };
  // The tokens the token fixtures hand out.
  bool known = false;
  std::error_code error;
  // The error code keeps an absent folder from throwing; it then yields no token and each upload
  // is refused.
  for (const auto& entry : std::filesystem::directory_iterator(m_options.fixtures / "usercenter", error)) {
    const std::string name = entry.path().filename().string();
    if (!startsWith(name, "ClientGetUploadToken") || entry.path().extension() != ".json") continue;
    const auto text = readFile(entry.path(), kMaxBody);
    const QJsonObject object = text ? QJsonDocument::fromJson(QByteArray::fromStdString(*text)).object() : QJsonObject();
    const QString issued = object.value(QStringLiteral("uploadToken")).toString();
    // A fixture without a token must not match an upload that sends none, hence the test for
    // empty.
    if (!issued.isEmpty() && issued.toStdString() == token.content) known = true;
  }
  if (!known) {
    errorReply(401, "invalid upload token");
    return;
  }
  // A file without bytes is accepted as long as it has a name; only when both are empty was there
  // no file.
  if (file.filename.empty() && file.content.empty()) {
    errorReply(400, "no file part");
    return;
  }
  if (file.content.size() > kMaxStoredFile) {
    errorReply(413, "file too large");
    return;
  }
  const std::string hash = md5Hex(file.content);
  // Without a usable key the name comes from the content, so the same bytes sent twice land under
  // one key, the second time with a new id.
  const std::string name = isSafeRelativePath(key.content) ? key.content : "uploads/" + hash;
  const std::string type = file.content_type.empty() ? contentTypeFor(file.filename) : file.content_type;
  long long fileId = 0;
  {
    // A kept file is a write of the world: a post shows it by its id.
    std::lock_guard lock(m_worldMutex);
    fileId = m_nextFileId++;
    keepFile(name, fileId, file.content, type);
    const QJsonObject request{{QStringLiteral("key"), QString::fromStdString(name)},
                              {QStringLiteral("fileId"), fileId},
                              {QStringLiteral("contentType"), QString::fromStdString(type)}};
    // The journal gets the bytes beside the request and no digest, since replay() puts the file
    // back without comparing a reply. Without a journal the file lasts only as long as the
    // process.
    if (m_journal && !journal({worldNowMSecs(), "file", QJsonDocument(request).toJson(QJsonDocument::Compact), {}, file.content})) {
      errorReply(503, "the file could not be kept");
      return;
    }
  }
  const QJsonObject object{{QStringLiteral("hash"), QString::fromStdString(hash)},
                           {QStringLiteral("key"), QString::fromStdString(name)},
                           {QStringLiteral("fileId"), fileId},
                           {QStringLiteral("data"), QJsonObject{{QStringLiteral("fileId"), fileId}}}};
  reply(res, 200, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString());
}

// Called with m_worldMutex held, by an upload and by replay(); that lock also guards m_nextFileId.
// m_storeMutex is taken inside it, in this order only.
void Service::keepFile(const std::string& key, long long fileId, std::string bytes, std::string contentType) {
  // Matters for a replay: after a file with id 12 the next upload gets 13. For a fresh upload the
  // counter has already moved on and stays.
  m_nextFileId = std::max<long long>(m_nextFileId, fileId + 1);
  std::lock_guard lock(m_storeMutex);
  // A key names one file: a new one replaces the old and counts as the newest. Beyond 64 files the
  // oldest goes, and its address then falls back to the files on the disk.
  m_stored.erase(std::remove_if(m_stored.begin(), m_stored.end(), [&](const StoredFile& f) { return f.key == key; }),
                 m_stored.end());
  m_stored.push_back({key, fileId, std::move(bytes), std::move(contentType)});
  while (m_stored.size() > kMaxStoredFiles) m_stored.pop_front();
}

// False means the key is not in the store and nothing was written to the response. The bytes are
// handed over under the lock, since an upload may remove the entry right afterwards.
bool Service::storedFile(const std::string& key, const httplib::Request&, httplib::Response& res) {
  std::lock_guard lock(m_storeMutex);
  for (auto it = m_stored.rbegin(); it != m_stored.rend(); ++it) {
    if (it->key != key) continue;
    res.status = 200;
    res.set_content(it->bytes, it->contentType);
    return true;
  }
  return false;
}

// Clears what a test observes or has set: bid choice, records, stored files, request log and
// faults. Accounts, community, purchases and the journal stay as they are. The locks are taken one
// after another and never together, so their order here is free.
void Service::reset(httplib::Response& res) {
  m_bidReply = BidReply::Normal;
  {
    std::lock_guard lock(m_uploadsMutex);
    m_uploads.clear();
  }
  {
    std::lock_guard lock(m_storeMutex);
    m_stored.clear();
  }
  {
    // Each test counts the requests that reached the service from its own start.
    std::lock_guard lock(m_requestLogMutex);
    m_requestLog.clear();
  }
  // Held requests are let go only after the records are cleared, so what they record on
  // their way out stays listed.
  m_faults.reset();
  reply(res, 200, envelope(0, "ok"));
}

}  // namespace zqs
