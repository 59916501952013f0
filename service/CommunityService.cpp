/*
 * Answers the app's social requests (profiles, follows, comments, dynamics, groups, letters,
 * notices, tips) from an in-memory world joined with a catalogue that is only read here. answer()
 * finds "service/action" in a table, takes the lock and runs one handler, which identifies the
 * account by its token, reads or changes m_world and builds JSON rows through shared helpers.
 * Handlers run with the lock held and so call the unlocked helpers, while the public queries and
 * addTip() lock for themselves. Returning nothing means the request is not answered; a refusal is
 * an envelope with status 1. New records take their ids from one counter, and a dynamic remembers
 * the comment or post it tells of, so deleting that one removes the dynamic too.
 */
#include "CommunityService.h"

#include "WorldClock.h"

#include <QJsonArray>

#include <algorithm>

namespace zqs {

using namespace demo;

namespace {

// The base address stays a placeholder in the replies; nothing in this code fills it in, so
// whoever sends the JSON has to replace it.
const QString kCommunityFiles = QStringLiteral("${BASE_URL}/files/");
constexpr qint64 kFlagAnnouncer = 32768;     // a row's "flag": a verified announcer
constexpr qint64 kStateAnnouncer = 0x100;    // a user's "userState" bits
constexpr qint64 kStateReceiveLetter = 0x800;
constexpr qint64 kStateVerified = 0x8000;
// Already contains the kStateReceiveLetter bit (0x806 & 0x800 is 0x800), so it serves alone as a
// listener's whole "userState"; an announcer's value is put together from the three bits above.
constexpr qint64 kStateListener = 0x806;     // a listener who takes letters
// A role is not stored anywhere: groupRole() works it out from the group's owner and member list
// each time a row is built.
constexpr int kRolePresident = 1;
constexpr int kRoleMember = 3;
constexpr int kRoleOutsider = 4;
constexpr int kPostNormal = 0;
constexpr int kPostPinned = 1;
constexpr int kPostRecommended = 2;
constexpr int kPostSourceText = 17;
constexpr int kPostLikedFlag = 0x8;  // a post's "entityFlag": the viewer likes it
// Compared with QString::size() by "greater than", so 2000 units pass and 2001 are refused. A
// character outside the basic plane, such as most emoji, counts as two, so 1000 of them already
// fill the limit.
constexpr qint64 kMaxText = 2000;  // UTF-16 units of a comment, post or letter
const QString kTipDefaultMessage = QStringLiteral("支持墨鲸听书，加油！");  // a tip's comment without a message
// These three are a numbering of their own, although a post's kPostNormal, kPostPinned and
// kPostRecommended go out under the same key "contentType": 0 means "posted in a group" on a
// dynamic and "ordinary post" on a post row.
constexpr int kDynamicCommented = 11;  // a dynamic's "contentType": commented on a book or programme
constexpr int kDynamicShared = 13;     // shared a book or programme (a post recommending it)
constexpr int kDynamicPosted = 0;      // posted in a group (a post without either)

// Missing, empty and non-numeric values all give the fallback, because toLongLong() reports
// failure for them. A value that parses is returned as it is, also when negative or zero, so
// callers check the range themselves.
qint64 communityNumber(const Params& params, const char* key, qint64 fallback) {
  bool ok = false;
  const qint64 value = QString::fromStdString(paramValue(params, key)).toLongLong(&ok);
  return ok ? value : fallback;
}

// Tries `key`, then "pageSize", then 20, and keeps the result within 1 to 100. With size=0 and no
// pageSize the page is 20; size=500 gives 100; pageSize=-3 alone gives 1. The lower bound matters
// because a size of zero would make communityAfter() return an empty page, which reads as the end
// of the list.
qint64 communityPageSize(const Params& params, const char* key = "size") {
  qint64 size = communityNumber(params, key, 0);
  if (size <= 0) size = communityNumber(params, "pageSize", 20);
  return std::clamp<qint64>(size, 1, 100);
}

QString communityPicture(const QString& folder, qint64 id) { return kCommunityFiles + picturePath(folder, id); }

// "books/101" → its picture.
QString communityPictureOf(const QString& ref) {
  // Splits at the last slash, so a folder may itself contain one: "books/101" gives folder "books"
  // and id 101, and "reader/books/7" gives "reader/books" and 7.
  const qsizetype slash = ref.lastIndexOf(QLatin1Char('/'));
  return communityPicture(ref.left(slash), ref.mid(slash + 1).toLongLong());
}

// Status 0 is success. The refusals in this code all use 1 with a message meant for the user,
// which differs from returning nothing, where the request counts as not answered.
QJsonObject communityEnvelope(int status = 0, const QString& msg = QStringLiteral("成功")) {
  return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("msg"), msg}};
}

QJsonObject communityList(const QJsonArray& list) {
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

qint64 millis(const QDateTime& t) { return t.toMSecsSinceEpoch(); }

// The items of `all` after the one whose id is `referId` (0: from the first), at most `size`.
template <class T, class Id>
std::vector<const T*> communityAfter(const std::vector<const T*>& all, qint64 referId, qint64 size, Id idOf) {
  // The reference must be the id of an item in this same list, in the same order as the page
  // before. For ids 9, 7, 4 and referId 7 the result is just 4. An id that is no longer in the
  // list, such as a record deleted between two pages, gives an empty page instead of starting
  // over.
  std::vector<const T*> out;
  auto it = all.begin();
  if (referId != 0) {
    it = std::find_if(all.begin(), all.end(), [&](const T* t) { return idOf(*t) == referId; });
    if (it == all.end()) return out;
    // Steps past the reference itself, which the page before has already shown; without this the
    // item would appear twice.
    ++it;
  }
  for (; it != all.end() && static_cast<qint64>(out.size()) < size; ++it) out.push_back(*it);
  return out;
}

// Anything but opType "T" counts as a request for the top of the list. The callers then set
// referId to 0, so a reference sent along with a refresh is ignored.
bool firstPage(const Params& p) { return paramValue(p, "opType") != "T"; }

// The text a writer sent, trimmed; empty when there is none.
QString writtenText(const Params& p, std::initializer_list<const char*> keys) {
  // The keys are tried in the order given and the first one with visible text wins. Text made only
  // of spaces counts as missing, so callers need just one isEmpty() test to refuse blank input.
  for (const char* key : keys) {
    const QString text = QString::fromStdString(paramValue(p, key)).trimmed();
    if (!text.isEmpty()) return text;
  }
  return {};
}

}  // namespace

CommunityService::CommunityService(Catalogue catalogue, Community community, std::map<qint64, QString> readerBooks)
    : m_catalogue(std::move(catalogue)), m_readerBooks(std::move(readerBooks)), m_world(std::move(community)) {
  // Comments may name reader books that the given map lacks. They are entered with an empty name
  // so that holds() accepts them; otherwise comments() would answer with an empty list although
  // the world has comments for them. The loop has to run after m_world is filled.
  for (const Comment& c : m_world.comments) {
    if (c.entityType == entity::kReaderBook && !m_readerBooks.count(c.entityId)) m_readerBooks[c.entityId] = QString();
  }
  // Wraps a const member function as a handler. The parameter type also picks the right overload
  // of userInfo, which exists both for request parameters and for a person. A method that changes
  // the world is not const and does not fit here, so the compiler keeps writes out of the readers.
  const auto reader = [](Reply (CommunityService::*f)(const Params&) const) {
    return Handler([f](CommunityService& s, const Params& p) { return (s.*f)(p); });
  };
  // The same for methods that change the world, with the `true` that marks the handler as a write.
  // kind() reports that mark, so a new action which changes anything has to be registered through
  // this wrapper.
  const auto writer = [](Reply (CommunityService::*f)(const Params&)) {
    return Handler([f](CommunityService& s, const Params& p) { return (s.*f)(p); }, true);
  };
  // The keys are matched exactly, case included. Two actions may share one handler, as getBookList
  // and getAlbumnList do, because a listener's list of books and of programmes is the same empty
  // reply.
  m_handlers = {
      {"userclient/ClientGetUserInfo", reader(&CommunityService::userInfo)},
      {"snsresource/getUserFollowing", reader(&CommunityService::following)},
      {"snsresource/getRecommendUsers", reader(&CommunityService::recommendedAnnouncers)},
      {"snsresource/getBookList", reader(&CommunityService::listenersWorks)},
      {"snsresource/getAlbumnList", reader(&CommunityService::listenersWorks)},
      {"snsresource/addFollower", writer(&CommunityService::follow)},
      {"snsresource/getDynamicList", reader(&CommunityService::dynamics)},
      {"snsresource/getDynamicDetail", reader(&CommunityService::dynamicDetail)},
      {"snsresource/snsAddLike", writer(&CommunityService::like)},
      {"interactclient/GetBookComment", reader(&CommunityService::comments)},
      {"interactclient/AddComment", writer(&CommunityService::addComment)},
      {"interactclient/DelComment", writer(&CommunityService::deleteComment)},
      {"group/getGroupList", reader(&CommunityService::groups)},
      {"group/getRecommendList", reader(&CommunityService::recommendGroups)},
      {"group/getGroupDetail", reader(&CommunityService::groupDetail)},
      {"group/getGroupContentList", reader(&CommunityService::posts)},
      {"group/getGroupContentDetail", reader(&CommunityService::postDetail)},
      {"group/getGroupUserList", reader(&CommunityService::members)},
      {"group/addOrDeleteGroupUser", writer(&CommunityService::joinOrLeave)},
      {"group/addGroupAudio", writer(&CommunityService::addPost)},
      {"snsresource/getPicture", reader(&CommunityService::picture)},
      {"snsresource/delDynamic", writer(&CommunityService::deleteDynamic)},
      {"notify/getLetterNotify", reader(&CommunityService::letterSessions)},
      {"notify/getLetterDetail", reader(&CommunityService::letters)},
      {"notify/addLetter", writer(&CommunityService::addLetter)},
      {"notify/getCommentNotify", reader(&CommunityService::commentNotices)},
      {"notify/getSystemNotify", reader(&CommunityService::systemNotices)},
      {"notify/getUnreadMsg", reader(&CommunityService::unread)},
      {"tradeclient/rewardList", reader(&CommunityService::tips)},
  };
}

std::optional<QJsonObject> CommunityService::answer(const std::string& service, const std::string& action,
                                                    const Params& params) {
  const auto it = m_handlers.find(service + "/" + action);
  if (it == m_handlers.end()) return std::nullopt;
  // Taken after the lookup, since the table does not change once it is built, and held for the
  // whole handler. A write is therefore seen complete or not at all by requests on other threads,
  // and the pointers into m_world that handlers collect stay valid until their rows are built.
  std::lock_guard lock(m_mutex);
  return it->second.run(*this, params);
}

// Looks only at the table and runs nothing, so asking for the kind of an action has no effect on
// the world. Unknown means that answer() would give nothing for it.
ActionKind CommunityService::kind(const std::string& service, const std::string& action) const {
  const auto it = m_handlers.find(service + "/" + action);
  if (it == m_handlers.end()) return ActionKind::Unknown;
  return it->second.writes ? ActionKind::Write : ActionKind::Read;
}

// Serves one request, integral/taskList, and only for a token that belongs to an account. It is
// not in m_handlers, so answer() gives nothing for it and kind() calls it Unknown.
std::optional<QJsonObject> CommunityService::answerAfterCatalogue(const std::string& service, const std::string& action,
                                                                  const Params& p) const {
  if (service != "integral") return std::nullopt;
  std::lock_guard lock(m_mutex);
  const Person* me = account(p);
  if (action == "taskList") {
    if (!me) return std::nullopt;
    return communityList(m_world.missions);
  }
  return std::nullopt;
}

// Returns a copy made under the lock, so the caller can go on reading it while other threads write
// to the world.
std::vector<demo::PointRecord> CommunityService::pointsHistory() const {
  std::lock_guard lock(m_mutex);
  return m_world.pointsHistory;
}

// The locking door to commentsOf() for callers outside. Handlers use commentsOf() directly,
// because they already hold the lock.
int CommunityService::commentCount(int entityType, qint64 entityId) const {
  std::lock_guard lock(m_mutex);
  return commentsOf(entityType, entityId);
}

int CommunityService::fanCount(qint64 person) const {
  std::lock_guard lock(m_mutex);
  return static_cast<int>(fansOf(person).size());
}

// ---- People ---------------------------------------------------------------------------------

const Person* CommunityService::account(const Params& p) const {
  // The token is the whole identity of a request. An empty one is turned away first, and people
  // without a token are skipped, so a request without a token can match nobody. Handlers treat the
  // null result as "not logged in".
  const std::string& token = paramValue(p, "token");
  if (token.empty()) return nullptr;
  for (const Person& person : m_catalogue.people) {
    if (!person.token.isEmpty() && person.token.toStdString() == token) return &person;
  }
  return nullptr;
}

// Gives an empty string for an id the catalogue does not hold, so rows can be built without
// checking each writer first.
QString CommunityService::name(qint64 person) const {
  const Person* p = m_catalogue.person(person);
  return p ? p->name : QString();
}

QString CommunityService::avatar(qint64 person) const { return communityPicture(QStringLiteral("people"), person); }

// Follows are kept in one direction only, from a person to those it follows, so the fans are found
// by scanning everyone's list. Nothing has to be kept in step when a follow is added or removed,
// at the price of a full scan for each count shown.
std::vector<qint64> CommunityService::fansOf(qint64 person) const {
  std::vector<qint64> fans;
  for (const auto& [who, whom] : m_world.follows) {
    if (std::find(whom.begin(), whom.end(), person) != whom.end()) fans.push_back(who);
  }
  return fans;
}

// For callers outside the service. Rows built inside a handler use follows(), which expects the
// lock to be held already.
bool CommunityService::isFollowing(qint64 who, qint64 whom) const {
  std::lock_guard lock(m_mutex);
  return follows(who, whom);
}

// Uses find() instead of the index operator, so asking about somebody who follows nobody does not
// add an empty entry.
bool CommunityService::follows(qint64 who, qint64 whom) const {
  const auto it = m_world.follows.find(who);
  return it != m_world.follows.end() && std::find(it->second.begin(), it->second.end(), whom) != it->second.end();
}

QString CommunityService::recentListen(qint64 person) const {
  // What the person last did something with: a dynamic's entity, else a commented work.
  const Dynamic* latest = nullptr;
  // Keeps the latest dynamic on a book or programme. The comparison is strict, so of two with the
  // same time the one stored first stays. Dynamics about posts are passed over because a post is
  // not something one listens to.
  for (const Dynamic& d : m_world.dynamics) {
    if (d.user == person && (d.entityType == entity::kBook || d.entityType == entity::kProgramme) &&
        (!latest || d.time > latest->time)) {
      latest = &d;
    }
  }
  if (latest) return entityFields(latest->entityType, latest->entityId).value(QStringLiteral("entityName")).toString();
  // Reached only when the person has no dynamic on a book or programme. Only comments that start a
  // thread are looked at here; replies are not.
  const Comment* commented = nullptr;
  for (const Comment& c : m_world.comments) {
    if (c.user == person && (c.entityType == entity::kBook || c.entityType == entity::kProgramme) &&
        (!commented || c.time > commented->time)) {
      commented = &c;
    }
  }
  return commented ? entityFields(commented->entityType, commented->entityId).value(QStringLiteral("entityName")).toString()
                   : QString();
}

// The row shared by the follower lists, the announcer lists and a group's member list. `viewer` is
// the account asking, or null, and affects nothing but "isFollow"; callers add their own keys,
// such as "albumName" or "role", to the result.
QJsonObject CommunityService::personRow(const Person& person, const Person* viewer) const {
  QJsonObject row{
      {QStringLiteral("id"), person.id},
      {QStringLiteral("userId"), person.id},
      {QStringLiteral("nickName"), person.name},
      {QStringLiteral("cover"), avatar(person.id)},
      {QStringLiteral("headPic"), avatar(person.id)},
      {QStringLiteral("desc"), person.desc},
      {QStringLiteral("flag"), person.announcer ? kFlagAnnouncer : 0},
      {QStringLiteral("isFollow"), viewer && follows(viewer->id, person.id) ? 1 : 0},
      {QStringLiteral("followerCount"), static_cast<int>(fansOf(person.id).size())},
  };
  // Someone who has listened to nothing has no title at all: the app words that itself,
  // while an empty one would stand as the title.
  if (const QString recent = recentListen(person.id); !recent.isEmpty()) row.insert(QStringLiteral("entityName"), recent);
  return row;
}

QJsonObject CommunityService::userInfo(const Person& person, const Person* viewer) const {
  int books = 0;
  int programmes = 0;
  for (const Book& b : m_catalogue.books) books += b.announcer == person.id ? 1 : 0;
  for (const Programme& p : m_catalogue.programmes) programmes += p.announcer == person.id ? 1 : 0;
  int collections = 0;
  // A collection marked byDefault is left out of the count, so a person who has nothing but that
  // one shows 0.
  for (const Collection& c : m_catalogue.collections) collections += c.owner == person.id && !c.byDefault ? 1 : 0;
  const auto own = m_world.follows.find(person.id);
  QJsonObject reply = communityEnvelope();
  // The fields are built apart and then copied into the envelope, because this reply carries the
  // person at its top level, beside "status" and "msg", and not under a "data" key.
  const QJsonObject fields{
      {QStringLiteral("userId"), person.id},
      {QStringLiteral("nickname"), person.name},
      {QStringLiteral("cover"), avatar(person.id)},
      {QStringLiteral("description"), person.desc},
      {QStringLiteral("userState"), person.announcer ? kStateAnnouncer | kStateVerified | kStateReceiveLetter : kStateListener},
      {QStringLiteral("isV"), person.announcer ? 1 : 0},
      {QStringLiteral("isFollow"), viewer && follows(viewer->id, person.id) ? 1 : 0},
      {QStringLiteral("attentionCount"), own == m_world.follows.end() ? 0 : static_cast<int>(own->second.size())},
      {QStringLiteral("fansCount"), static_cast<int>(fansOf(person.id).size())},
      {QStringLiteral("ablumnCount"), programmes},
      {QStringLiteral("bookCount"), books},
      {QStringLiteral("collectFolderCount"), collections},
  };
  for (auto it = fields.begin(); it != fields.end(); ++it) reply.insert(it.key(), it.value());
  // The token is what account() accepts as identity, so whoever reads it can act as that person.
  // This condition keeps the token, the login name and the balances out of the profiles that
  // others open; any further private field belongs inside it.
  if (viewer && viewer->id == person.id) {
    // The account's own record: what it logged in with, as the catalogue starts it.
    reply.insert(QStringLiteral("account"), person.account);
    reply.insert(QStringLiteral("token"), person.token);
    reply.insert(QStringLiteral("fcoin"), person.coins);
    reply.insert(QStringLiteral("ticketBalance"), person.tickets);
    reply.insert(QStringLiteral("point"), person.points);
    reply.insert(QStringLiteral("feeType"), person.vip ? 3 : 0);
    reply.insert(QStringLiteral("state"), QStringLiteral("1"));
  }
  return reply;
}

CommunityService::Reply CommunityService::userInfo(const Params& p) const {
  const Person* viewer = account(p);
  const qint64 id = communityNumber(p, "userId", 0);
  // Without a userId the request means the account's own profile. With neither an id nor a known
  // token there is nobody to show, and nothing is answered.
  const Person* person = id != 0 ? m_catalogue.person(id) : viewer;
  if (!person) return std::nullopt;
  return userInfo(*person, viewer);
}

CommunityService::Reply CommunityService::following(const Params& p) const {
  const qint64 id = communityNumber(p, "userId", 0);
  if (!m_catalogue.person(id)) return std::nullopt;
  // One action serves both directions: fans=1 lists those who follow the person, anything else
  // lists those the person follows. The second list comes in its stored order, which follow()
  // keeps with the newest first.
  const bool fans = paramValue(p, "fans") == "1";
  std::vector<qint64> ids;
  if (fans) {
    ids = fansOf(id);
  } else if (const auto it = m_world.follows.find(id); it != m_world.follows.end()) {
    ids = it->second;
  }
  std::vector<const Person*> people;
  for (qint64 i : ids) people.push_back(m_catalogue.person(i));
  const Person* viewer = account(p);
  QJsonArray list;
  for (const Person* person : communityAfter(people, communityNumber(p, "referId", 0), communityPageSize(p),
                                             [](const Person& x) { return x.id; })) {
    list.append(personRow(*person, viewer));
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::recommendedAnnouncers(const Params& p) const {
  // The recommended (type 1, most fans first) and new announcers (type 2, fewest first) of
  // the whole world; a category's are the catalogue's.
  const qint64 type = communityNumber(p, "type", 0);
  // Gives way whenever a typeId is sent at all, whatever its value, and for types other than 1 and
  // 2.
  if ((type != 1 && type != 2) || p.count("typeId")) return std::nullopt;
  std::vector<const Person*> all;
  for (const Person& person : m_catalogue.people) {
    if (person.announcer) all.push_back(&person);
  }
  // The sort is stable, so announcers with equally many fans keep their catalogue order. Paging
  // depends on that: communityAfter() finds its place by id in a list that is sorted afresh for
  // each request, and ties that moved about would repeat or lose rows.
  std::stable_sort(all.begin(), all.end(), [&](const Person* a, const Person* b) {
    const size_t fa = fansOf(a->id).size();
    const size_t fb = fansOf(b->id).size();
    return type == 1 ? fa > fb : fa < fb;
  });
  const Person* viewer = account(p);
  QJsonArray list;
  for (const Person* person : communityAfter(all, communityNumber(p, "referId", 0), communityPageSize(p),
                                             [](const Person& x) { return x.id; })) {
    QJsonObject row = personRow(*person, viewer);
    // The first programme in catalogue order gives the name. An announcer who has none gets a row
    // without the key "albumName".
    for (const Programme& pr : m_catalogue.programmes) {
      if (pr.announcer == person->id) {
        row.insert(QStringLiteral("albumName"), pr.name);
        break;
      }
    }
    list.append(row);
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::listenersWorks(const Params& p) const {
  // A listener reads no books and makes no programmes; an announcer's are the catalogue's.
  const Person* person = m_catalogue.person(communityNumber(p, "userId", 0));
  // Only a known person who is not an announcer is answered here, with an empty list and size 0.
  // For announcers and unknown ids nothing is returned.
  if (!person || person->announcer) return std::nullopt;
  QJsonObject reply = communityList({});
  reply.insert(QStringLiteral("size"), 0);
  return reply;
}

CommunityService::Reply CommunityService::follow(const Params& p) {
  const Person* me = account(p);
  if (!me) return communityEnvelope(1, QStringLiteral("请先登录"));
  std::vector<qint64> whom;
  // All ids are checked before the first one is applied, so one unknown id in "3,5,999" leaves the
  // follows untouched. The account's own id is dropped, which makes a request naming only oneself
  // end in the failure message below.
  for (const QString& piece : QString::fromStdString(paramValue(p, "userIds")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const qint64 id = piece.trimmed().toLongLong();
    if (!m_catalogue.person(id)) return std::nullopt;  // someone the world does not hold
    if (id != me->id) whom.push_back(id);
  }
  if (whom.empty()) return communityEnvelope(1, QStringLiteral("关注失败"));
  std::vector<qint64>& mine = m_world.follows[me->id];
  // Any type but "2" follows; only "2" withdraws.
  const bool add = paramValue(p, "type") != "2";
  for (qint64 id : whom) {
    const auto at = std::find(mine.begin(), mine.end(), id);
    // A new follow goes to the front, so the list reads newest first: following "3,5" puts 5
    // before 3. Someone already followed keeps the old place, and withdrawing a follow that does
    // not exist changes nothing, so a repeated request does no harm.
    if (add && at == mine.end()) mine.insert(mine.begin(), id);
    if (!add && at != mine.end()) mine.erase(at);
  }
  return communityEnvelope();
}

// ---- Entities -------------------------------------------------------------------------------

bool CommunityService::holds(int entityType, qint64 entityId) const {
  // The test for whether something can be commented on or tipped. Books, programmes and
  // collections are looked up in the catalogue, dynamics and posts in the changing world, so a
  // deleted post stops being held at once. Types not listed here are refused.
  switch (entityType) {
    case entity::kBook:
      return m_catalogue.book(entityId) != nullptr;
    case entity::kProgramme:
      return m_catalogue.programme(entityId) != nullptr;
    case entity::kReaderBook:
      return m_readerBooks.count(entityId) != 0;
    case entity::kDynamic:
      return m_world.dynamic(entityId) != nullptr;
    case entity::kPost:
      return m_world.post(entityId) != nullptr;
    case entity::kCollection:
      return m_catalogue.collection(entityId) != nullptr;
    default:
      return false;
  }
}

QJsonObject CommunityService::entityFields(int type, qint64 id) const {
  // The id and type are set even when the entity is not found; the name, cover and counts are then
  // simply missing. Callers that need to know whether it exists ask holds() instead.
  QJsonObject o{{QStringLiteral("entityId"), id}, {QStringLiteral("entityType"), type}};
  if (type == entity::kBook) {
    if (const Book* b = m_catalogue.book(id)) {
      o.insert(QStringLiteral("entityName"), b->name);
      o.insert(QStringLiteral("entityCover"), communityPicture(QStringLiteral("books"), b->id));
      o.insert(QStringLiteral("announcer"), name(b->announcer));
      o.insert(QStringLiteral("author"), b->author);
      o.insert(QStringLiteral("sections"), static_cast<int>(b->chapters.size()));
      o.insert(QStringLiteral("playCount"), b->play);
    }
  } else if (type == entity::kProgramme) {
    if (const Programme* pr = m_catalogue.programme(id)) {
      o.insert(QStringLiteral("entityName"), pr->name);
      o.insert(QStringLiteral("entityCover"), communityPicture(QStringLiteral("programmes"), pr->id));
      o.insert(QStringLiteral("announcer"), name(pr->announcer));
      o.insert(QStringLiteral("sections"), static_cast<int>(pr->audios.size()));
      o.insert(QStringLiteral("playCount"), pr->play);
    }
  } else if (type == entity::kReaderBook) {
    o.insert(QStringLiteral("entityName"), m_readerBooks.count(id) ? m_readerBooks.at(id) : QString());
    o.insert(QStringLiteral("entityCover"), communityPicture(QStringLiteral("reader/books"), id));
  } else if (type == entity::kDynamic) {
    if (const Dynamic* d = m_world.dynamic(id)) {
      // A dynamic is named by what it is about; the notices tell its kind from "extInfo".
      const QJsonObject about = entityFields(d->entityType, d->entityId);
      o.insert(QStringLiteral("entityName"), about.value(QStringLiteral("entityName")).toString(d->text));
      if (about.contains(QStringLiteral("entityCover"))) o.insert(QStringLiteral("entityCover"), about.value(QStringLiteral("entityCover")));
      o.insert(QStringLiteral("extInfo"), QStringLiteral("{'contentType':%1,'srcEntityType':%2}").arg(d->kind).arg(d->entityType));
    }
  } else if (type == entity::kPost) {
    if (const Post* post = m_world.post(id)) o.insert(QStringLiteral("entityName"), post->text);
  } else if (type == entity::kCollection) {
    if (const Collection* c = m_catalogue.collection(id)) {
      o.insert(QStringLiteral("entityName"), c->name);
      o.insert(QStringLiteral("entityCover"), communityPicture(QStringLiteral("collections"), c->id));
      o.insert(QStringLiteral("extInfo"), QStringLiteral("{'entityCount':%1,'collectCount':%2,'lastTime':0}")
                                              .arg(c->items.size())
                                              .arg(c->collects));
    }
  }
  return o;
}

// A comment with three replies counts as 4. comments() without a chapter filter lists the same
// rows, so the number shown beside an entity agrees with the length of its newest list.
int CommunityService::commentsOf(int entityType, qint64 entityId) const {
  // Every row of the entity's list: its comments and the replies under them.
  int n = 0;
  for (const Comment& c : m_world.comments) {
    if (c.entityType == entityType && c.entityId == entityId) n += 1 + static_cast<int>(c.replies.size());
  }
  return n;
}

// ---- Comments -------------------------------------------------------------------------------

QJsonObject CommunityService::commentRow(const Comment& c, const Person* viewer) const {
  const Person* who = m_catalogue.person(c.user);
  QJsonObject row{
      {QStringLiteral("commentId"), c.id},
      {QStringLiteral("userId"), c.user},
      {QStringLiteral("nickName"), name(c.user)},
      {QStringLiteral("cover"), avatar(c.user)},
      {QStringLiteral("commentContent"), c.text},
      {QStringLiteral("commentStar"), c.star},
      {QStringLiteral("lastModify"), worldDateText(c.time)},
      {QStringLiteral("createTime"), millis(c.time)},
      {QStringLiteral("replyCount"), static_cast<int>(c.replies.size())},
      {QStringLiteral("likeCounts"), static_cast<int>(c.likes.size())},
      {QStringLiteral("isLike"), viewer && std::find(c.likes.begin(), c.likes.end(), viewer->id) != c.likes.end() ? 1 : 0},
      {QStringLiteral("isV"), who && who->announcer ? 1 : 0},
      {QStringLiteral("isMember"), memberMark(who)},
  };
  // The key is left out for a comment on the work as a whole, where section is 0. replyRow()
  // follows the same rule with the section of the comment above the reply.
  if (c.section != 0) row.insert(QStringLiteral("subEntityId"), c.section);
  return row;
}

QJsonObject CommunityService::replyRow(const Comment& c, const CommentReply& r, const Person* viewer) const {
  const Person* who = m_catalogue.person(r.user);
  // Replies lie flat under their comment, however deep the talk goes; "replyUserId" and
  // "replyNickName" are what tells whom each one answers.
  QJsonObject row{
      {QStringLiteral("commentId"), r.id},
      {QStringLiteral("userId"), r.user},
      {QStringLiteral("nickName"), name(r.user)},
      {QStringLiteral("cover"), avatar(r.user)},
      {QStringLiteral("commentContent"), r.text},
      {QStringLiteral("replyUserId"), r.to},
      {QStringLiteral("replyNickName"), name(r.to)},
      {QStringLiteral("lastModify"), worldDateText(r.time)},
      {QStringLiteral("createTime"), millis(r.time)},
      {QStringLiteral("likeCounts"), static_cast<int>(r.likes.size())},
      {QStringLiteral("isLike"), viewer && std::find(r.likes.begin(), r.likes.end(), viewer->id) != r.likes.end() ? 1 : 0},
      {QStringLiteral("isV"), who && who->announcer ? 1 : 0},
      {QStringLiteral("isMember"), memberMark(who)},
  };
  if (c.section != 0) row.insert(QStringLiteral("subEntityId"), c.section);
  return row;
}

CommunityService::Reply CommunityService::comments(const Params& p) const {
  const int type = static_cast<int>(communityNumber(p, "entityType", entity::kBook));
  const qint64 id = communityNumber(p, "entityId", 0);
  const qint64 replyId = communityNumber(p, "replyId", 0);
  const Person* viewer = account(p);
  const qint64 size = communityPageSize(p, "pageSize");
  // Every way of paging below but the liked list goes by this id. With opType other than "T" it is
  // 0 and the list starts at the top.
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  if (replyId != 0) {
    // The conversation a reply (or a comment) belongs to: the replies under its comment up
    // to it, newest first, and the comment itself last.
    const Comment* c = nullptr;
    size_t upTo = 0;
    for (const Comment& x : m_world.comments) {
      if (x.id == replyId) {
        c = &x;
        upTo = x.replies.size();
      }
      // Skipped once the comment itself has matched, because then the whole thread is wanted. For
      // a reply, upTo is one past its place: with replies r1, r2, r3 and replyId naming r2, upTo
      // is 2 and the rows come out as r2, r1, comment.
      for (size_t i = 0; !c && i < x.replies.size(); ++i) {
        if (x.replies[i].id == replyId) {
          c = &x;
          upTo = i + 1;
        }
      }
      if (c) break;
    }
    if (!c) return communityList({});  // a comment the world never had, or one deleted
    std::vector<QJsonObject> rows;
    // Counts down with the test before the decrement, so the unsigned index stops at 0 without
    // wrapping and a thread with no replies runs no round at all.
    for (size_t i = upTo; i-- > 0;) rows.push_back(replyRow(*c, c->replies[i], viewer));
    rows.push_back(commentRow(*c, viewer));
    // Pointers are taken only after `rows` is complete, since a later push_back could move the
    // elements and leave them dangling. The same order is kept for `ordered` further down.
    std::vector<const QJsonObject*> all;
    for (const QJsonObject& row : rows) all.push_back(&row);
    QJsonArray list;
    for (const QJsonObject* row : communityAfter(all, referId, size, [](const QJsonObject& x) {
           return x.value(QStringLiteral("commentId")).toInteger();
         })) {
      list.append(*row);
    }
    return communityList(list);
  }
  // What the world does not hold (or no longer does) has no comments: the fixtures'
  // sample comments are not shown under another world's pages.
  if (!holds(type, id)) return communityList({});
  // 0 means no filter. A chapter's id keeps the comments written on that chapter, and their
  // replies come along with them.
  const qint64 section = communityNumber(p, "subEntityId", 0);
  std::vector<const Comment*> all;
  for (const Comment& c : m_world.comments) {
    if (c.entityType == type && c.entityId == id && (section == 0 || c.section == section)) all.push_back(&c);
  }
  QJsonArray list;
  if (paramValue(p, "opType") == "SC") {
    // The liked ones, most liked first, by page number.
    std::vector<const Comment*> hot;
    // At least two likes are needed to count as liked, so this list can be empty although the
    // entity has comments. Replies do not appear in it, whatever likes they have.
    for (const Comment* c : all) {
      if (c->likes.size() >= 2) hot.push_back(c);
    }
    std::stable_sort(hot.begin(), hot.end(), [](const Comment* a, const Comment* b) { return a->likes.size() > b->likes.size(); });
    const qint64 page = std::max<qint64>(1, communityNumber(p, "pageNum", 1));
    // Page numbers start at 1 and anything lower is raised to 1. With size 20, page 2 covers
    // positions 20 to 39, cut off at the end of the list; a page beyond it is empty.
    for (qint64 i = (page - 1) * size; i < std::min<qint64>(static_cast<qint64>(hot.size()), page * size); ++i) {
      list.append(commentRow(*hot[static_cast<size_t>(i)], viewer));
    }
    return communityList(list);
  }
  // The newest list holds the replies too, each a row of its own naming whom it answers.
  struct Row {
    const Comment* comment;
    const CommentReply* reply;  // null: the comment itself
    qint64 id() const { return reply ? reply->id : comment->id; }
    const QDateTime& time() const { return reply ? reply->time : comment->time; }
  };
  std::vector<Row> rows;
  for (const Comment* c : all) {
    rows.push_back({c, nullptr});
    for (const CommentReply& r : c->replies) rows.push_back({c, &r});
  }
  // Sorted by each row's own time, so a fresh reply rises above newer threads and stands apart
  // from the comment it belongs to. Rows of equal time keep the order they were collected in, a
  // comment before its replies.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.time() > b.time(); });
  std::vector<const Row*> ordered;
  for (const Row& r : rows) ordered.push_back(&r);
  for (const Row* r : communityAfter(ordered, referId, size, [](const Row& x) { return x.id(); })) {
    list.append(r->reply ? replyRow(*r->comment, *r->reply, viewer) : commentRow(*r->comment, viewer));
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::addComment(const Params& p) {
  const int type = static_cast<int>(communityNumber(p, "entityType", entity::kBook));
  // "srcEntityId" wins over "entityId" when both are sent. With a fatherId neither matters, since
  // the answer goes to wherever the comment it names is kept.
  const qint64 id = communityNumber(p, "srcEntityId", communityNumber(p, "entityId", 0));
  const qint64 father = communityNumber(p, "fatherId", 0);
  const Person* me = account(p);
  Comment* parent = nullptr;
  const CommentReply* answered = nullptr;
  if (father > 0) {
    // fatherId may name a comment or one of its replies. In both cases `parent` becomes the
    // comment that holds the thread; `answered` is set only for a reply and tells whose words are
    // being answered. Both point into the world, so nothing may be inserted or erased there before
    // they are used.
    for (Comment& c : m_world.comments) {
      if (c.id == father) parent = &c;
      for (const CommentReply& r : c.replies) {
        if (r.id == father) {
          parent = &c;
          answered = &r;
        }
      }
      if (parent) break;
    }
    if (!parent) return std::nullopt;
  } else if (!holds(type, id)) {
    return std::nullopt;
  }
  // Checked after the target, so that a request for something this world does not hold is left
  // unanswered instead of asking the user to log in. Other writes in this code follow the same
  // order.
  if (!me) return communityEnvelope(1, QStringLiteral("请先登录"));
  const QString text = writtenText(p, {"commentContent"});
  if (text.isEmpty()) return communityEnvelope(1, QStringLiteral("评论内容不能为空"));
  if (text.size() > kMaxText) return communityEnvelope(1, QStringLiteral("评论内容太长"));
  const QDateTime now = writeMoment();
  // Taken only after all checks have passed, so a refused comment uses up no number. Comments and
  // replies share the counter, which lets a single id name either of them in comments(), like()
  // and deleteComment().
  const qint64 newId = m_nextId++;
  if (parent) {
    // The new reply, with the user it answers, is built before the list grows, which is why
    // `answered` may still be read although it points into that same list. Answering a reply
    // addresses its writer; answering the comment addresses the comment's writer.
    parent->replies.push_back({newId, me->id, answered ? answered->user : parent->user, text, now, {}});
  } else {
    Comment c;
    c.id = newId;
    c.entityType = type;
    c.entityId = id;
    c.user = me->id;
    c.text = text;
    // Stars exist for books, programmes and reader books and are brought into 0 to 5, so a request
    // for 9 stores 5. On dynamics, posts and collections the value sent is ignored.
    c.star = type == entity::kBook || type == entity::kProgramme || type == entity::kReaderBook
                 ? static_cast<int>(std::clamp<qint64>(communityNumber(p, "commentStar", 0), 0, 5))
                 : 0;
    c.time = now;
    const qint64 section = communityNumber(p, "subEntityId", 0);
    if (type == entity::kBook && section > 0) {
      const Book* b = m_catalogue.book(id);
      // The chapter is kept only if it belongs to this book. Otherwise the comment is stored
      // without one and counts as a comment on the whole book, instead of being refused.
      if (b && std::any_of(b->chapters.begin(), b->chapters.end(), [&](const Track& t) { return t.id == section; })) c.section = section;
    }
    // A comment on a book or programme is one of the writer's dynamics.
    if (type == entity::kBook || type == entity::kProgramme) addDynamic(*me, kDynamicCommented, type, id, text, now, newId);
    m_world.comments.push_back(std::move(c));
  }
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("commentId"), newId);
  reply.insert(QStringLiteral("addPoint"), 5);  // what a comment earns, as the points service says
  return reply;
}

CommunityService::Reply CommunityService::deleteComment(const Params& p) {
  const qint64 id = communityNumber(p, "commentId", 0);
  const Person* me = account(p);
  for (auto c = m_world.comments.begin(); c != m_world.comments.end(); ++c) {
    if (c->id == id) {
      if (!me || c->user != me->id) return communityEnvelope(1, QStringLiteral("只能删除自己的评论"));
      // Erasing the comment takes its replies along, and then the dynamic that told of it. The
      // loop must end here, because the iterator is no longer valid after the erase.
      m_world.comments.erase(c);
      removeDynamicsOf(id);
      return communityEnvelope();
    }
    for (auto r = c->replies.begin(); r != c->replies.end(); ++r) {
      if (r->id == id) {
        if (!me || r->user != me->id) return communityEnvelope(1, QStringLiteral("只能删除自己的评论"));
        // A reply goes alone: the comment and the other replies stay, and there is no dynamic to
        // remove, since addComment() makes none for replies.
        c->replies.erase(r);
        return communityEnvelope();
      }
    }
  }
  return std::nullopt;
}

CommunityService::Reply CommunityService::like(const Params& p) {
  const Person* me = account(p);
  const int type = static_cast<int>(communityNumber(p, "entityType", 0));
  const qint64 id = communityNumber(p, "entityId", 0);
  // Only "1" withdraws a like; a missing or different opType adds one.
  const bool add = paramValue(p, "opType") != "1";
  // Each entity keeps who likes it: one like per account, a second like or a second
  // withdrawal changes nothing.
  std::vector<qint64>* likes = nullptr;
  if (type == entity::kPost) {
    for (Post& post : m_world.posts) {
      if (post.id == id) likes = &post.likes;
    }
  } else {
    // For types other than a post, the id is searched among all comments and their replies, and
    // the entity type is not compared any further. An id found nowhere is left unanswered.
    for (Comment& c : m_world.comments) {
      if (c.id == id) likes = &c.likes;
      for (CommentReply& r : c.replies) {
        if (r.id == id) likes = &r.likes;
      }
      if (likes) break;
    }
  }
  if (!likes) return std::nullopt;
  if (!me) return communityEnvelope(1, QStringLiteral("请先登录"));
  const auto at = std::find(likes->begin(), likes->end(), me->id);
  if (add && at == likes->end()) likes->push_back(me->id);
  if (!add && at != likes->end()) likes->erase(at);
  // The state the account now sees, as every list shows it.
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("isLike"), add ? 1 : 0},
                                                   {QStringLiteral("likeCount"), static_cast<int>(likes->size())}});
  return reply;
}

// ---- Dynamics -------------------------------------------------------------------------------

QDateTime CommunityService::writeMoment() {
  // Two writes in one millisecond would tie, and a tie keeps the older first in every
  // newest-first list; each write comes a moment after the one before.
  QDateTime now = worldNow().toUTC();
  // Also covers a clock that was set back: if the last write was at 12:00:00.005 and the clock now
  // says 11:00, the new write gets 12:00:00.006. The validity test is for the first write, which
  // has nothing before it.
  if (m_lastWrite.isValid() && now <= m_lastWrite) now = m_lastWrite.addMSecs(1);
  m_lastWrite = now;
  return now;
}

void CommunityService::addDynamic(const Person& writer, int kind, int entityType, qint64 entityId, const QString& text,
                                  const QDateTime& time, qint64 writtenAs, qint64 id) {
  Dynamic d;
  // An id of 0 asks for a fresh number. Only addTip() passes its own, the number of the comment
  // that the dynamic tells of.
  d.id = id != 0 ? id : m_nextId++;
  d.user = writer.id;
  d.kind = kind;
  d.entityType = entityType;
  d.entityId = entityId;
  d.text = text;
  d.time = time;
  d.writtenAs = writtenAs;
  m_world.dynamics.push_back(std::move(d));
}

void CommunityService::removeDynamicsOf(qint64 writtenAs) {
  // The dynamic goes with what it tells of, and the comments under it.
  for (const Dynamic& d : m_world.dynamics) {
    if (d.writtenAs != writtenAs) continue;
    // Remembered so that dynamicDetail() and deleteDynamic() can say that it was deleted, where an
    // id that never existed gets no answer at all.
    m_deleted.insert({entity::kDynamic, d.id});
    std::erase_if(m_world.comments, [&](const Comment& c) { return c.entityType == entity::kDynamic && c.entityId == d.id; });
  }
  // A separate pass after the loop, because erasing from the list while walking through it would
  // invalidate the walk.
  std::erase_if(m_world.dynamics, [&](const Dynamic& d) { return d.writtenAs == writtenAs; });
}

QJsonObject CommunityService::dynamicRow(const Dynamic& d) const {
  QJsonObject row = entityFields(d.entityType, d.entityId);
  if (d.entityType == entity::kPost) {
    // A post shows as its group, with the post's picture, uploaded by its writer.
    const Post* post = m_world.post(d.entityId);
    const Group* g = post ? m_world.group(post->group) : nullptr;
    if (g) {
      const QString picture = postPicture(*post);
      // insert() replaces a value already present, so the group's name takes the place of the
      // post's text that entityFields() put there. If the post or its group is gone, the row keeps
      // the plain fields.
      row.insert(QStringLiteral("entityName"), g->name);
      row.insert(QStringLiteral("entityCover"), picture.isEmpty() ? communityPicture(QStringLiteral("groups"), g->id) : picture);
      row.insert(QStringLiteral("announcer"), name(post->user));
    }
  }
  row.insert(QStringLiteral("contentId"), d.id);
  row.insert(QStringLiteral("userId"), d.user);
  row.insert(QStringLiteral("userNick"), name(d.user));
  row.insert(QStringLiteral("userCover"), avatar(d.user));
  row.insert(QStringLiteral("contentType"), d.kind);
  row.insert(QStringLiteral("description"), d.text);
  row.insert(QStringLiteral("createTime"), millis(d.time));
  // A post's dynamic opens the post, so it counts the post's comments.
  row.insert(QStringLiteral("commentCount"),
             d.entityType == entity::kPost ? commentsOf(entity::kPost, d.entityId) : commentsOf(entity::kDynamic, d.id));
  const Person* who = m_catalogue.person(d.user);
  row.insert(QStringLiteral("flag"), who && who->announcer ? kFlagAnnouncer : 0);
  row.insert(QStringLiteral("source"), 1);
  return row;
}

CommunityService::Reply CommunityService::dynamics(const Params& p) const {
  const qint64 type = communityNumber(p, "type", 1);
  const qint64 user = communityNumber(p, "userId", 0);
  std::vector<const Dynamic*> all;
  // Type 3 is one person's own page and needs a known userId. Type 2 is the feed of the given
  // person or, without an id, of the account asking. Any other value gives the public feed, which
  // needs no account.
  if (type == 3) {
    if (!m_catalogue.person(user)) return std::nullopt;
    for (const Dynamic& d : m_world.dynamics) {
      if (d.user == user) all.push_back(&d);
    }
  } else if (type == 2) {
    const Person* viewer = user != 0 ? m_catalogue.person(user) : account(p);
    if (!viewer) return std::nullopt;
    // What the people it follows did, and its own.
    for (const Dynamic& d : m_world.dynamics) {
      if (d.user == viewer->id || follows(viewer->id, d.user)) all.push_back(&d);
    }
  } else {
    // The hot feed: what the announcers did.
    for (const Dynamic& d : m_world.dynamics) {
      const Person* who = m_catalogue.person(d.user);
      if (who && who->announcer) all.push_back(&d);
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const Dynamic* a, const Dynamic* b) { return a->time > b->time; });
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  QJsonArray list;
  for (const Dynamic* d : communityAfter(all, referId, communityPageSize(p), [](const Dynamic& x) { return x.id; })) {
    list.append(dynamicRow(*d));
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::dynamicDetail(const Params& p) const {
  const qint64 id = communityNumber(p, "contentId", 0);
  // Asked before the lookup, since a deleted dynamic is no longer in the world and would otherwise
  // look like one that was never there.
  if (m_deleted.count({entity::kDynamic, id})) return communityEnvelope(1, QStringLiteral("该动态不存在或已被删除"));
  const Dynamic* d = m_world.dynamic(id);
  if (!d) return std::nullopt;
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("data"), dynamicRow(*d));
  return reply;
}

// ---- Listener groups ------------------------------------------------------------------------

int CommunityService::groupRole(const Group& g, qint64 person) const {
  // The owner is recognised before the member list is searched, so the owner is president whether
  // or not the list names them too.
  if (person == g.owner) return kRolePresident;
  return std::find(g.members.begin(), g.members.end(), person) != g.members.end() ? kRoleMember : kRoleOutsider;
}

QJsonObject CommunityService::groupRow(const Group& g, const Person* viewer) const {
  int posts = 0;
  int recommended = 0;
  for (const Post& p : m_world.posts) {
    if (p.group != g.id) continue;
    ++posts;
    // A post counts as a recommendation when it carries a book or programme; entityType 0 marks a
    // plain post.
    recommended += p.entityType != 0 ? 1 : 0;
  }
  return QJsonObject{
      {QStringLiteral("groupId"), g.id},
      {QStringLiteral("groupName"), g.name},
      {QStringLiteral("cover"), communityPicture(QStringLiteral("groups"), g.id)},
      {QStringLiteral("description"), g.desc},
      {QStringLiteral("userCount"), static_cast<int>(g.members.size())},
      {QStringLiteral("recommentCount"), recommended},
      {QStringLiteral("audioCount"), 0},
      {QStringLiteral("contentCount"), posts},
      {QStringLiteral("typeName"), g.type},
      {QStringLiteral("role"), viewer ? groupRole(g, viewer->id) : kRoleOutsider},
      {QStringLiteral("entryType"), 1},
      {QStringLiteral("createTime"), QDateTime(g.created, QTime(10, 0), Qt::UTC).toMSecsSinceEpoch()},
  };
}

CommunityService::Reply CommunityService::groups(const Params& p) const {
  const Person* viewer = account(p);
  const qint64 type = communityNumber(p, "type", 0);
  std::vector<const Group*> all;
  if (type == 3) {
    // A category's groups: every group of the world.
    for (const Group& g : m_world.groups) all.push_back(&g);
  } else {
    // Without an account there are no groups of one's own, which is answered with an empty list
    // and not left open. With one, both owned and joined groups are listed.
    if (!viewer) return communityList({});
    for (const Group& g : m_world.groups) {
      if (groupRole(g, viewer->id) != kRoleOutsider) all.push_back(&g);
    }
  }
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  QJsonArray list;
  for (const Group* g : communityAfter(all, referId, communityPageSize(p), [](const Group& x) { return x.id; })) {
    list.append(groupRow(*g, viewer));
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::recommendGroups(const Params& p) const {
  const Person* viewer = account(p);
  std::vector<const Group*> all;
  for (const Group& g : m_world.groups) all.push_back(&g);
  // The hot ones have the most members.
  if (communityNumber(p, "type", 1) == 2) {
    std::stable_sort(all.begin(), all.end(), [](const Group* a, const Group* b) { return a->members.size() > b->members.size(); });
  }
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  QJsonArray list;
  for (const Group* g : communityAfter(all, referId, communityPageSize(p), [](const Group& x) { return x.id; })) {
    list.append(groupRow(*g, viewer));
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::groupDetail(const Params& p) const {
  const Group* g = m_world.group(communityNumber(p, "groupId", 0));
  if (!g) return std::nullopt;
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("data"), groupRow(*g, account(p)));
  return reply;
}

QJsonObject CommunityService::postRow(const Post& p, const Person* viewer) const {
  // A recommending post starts from the fields of its book or programme, which gives the row
  // "entityName" and "entityCover". A plain post starts empty, so the app gets no entity keys for
  // it.
  QJsonObject row = p.entityType != 0 ? entityFields(p.entityType, p.entityId) : QJsonObject{};
  const Group* g = m_world.group(p.group);
  const Person* who = m_catalogue.person(p.user);
  row.insert(QStringLiteral("contentId"), p.id);
  row.insert(QStringLiteral("groupId"), p.group);
  row.insert(QStringLiteral("userId"), p.user);
  row.insert(QStringLiteral("userNick"), name(p.user));
  row.insert(QStringLiteral("userCover"), avatar(p.user));
  row.insert(QStringLiteral("userRole"), g ? groupRole(*g, p.user) : kRoleMember);
  // The topic is put in front unless the text already has a "#": topic "早安" with text "大家好"
  // becomes "#早安# 大家好". The test keeps a topic that the writer typed from showing up twice.
  row.insert(QStringLiteral("description"), p.topic.isEmpty() || p.text.contains(QLatin1Char('#'))
                                                 ? p.text
                                                 : QStringLiteral("#%1# %2").arg(p.topic, p.text));
  // Pinned wins over recommended, so a pinned post that recommends a book is sent as pinned,
  // though its entity fields are still there.
  row.insert(QStringLiteral("contentType"), p.pinned ? kPostPinned : p.entityType != 0 ? kPostRecommended : kPostNormal);
  row.insert(QStringLiteral("contentSource"), kPostSourceText);
  row.insert(QStringLiteral("commentCount"), commentsOf(entity::kPost, p.id));
  row.insert(QStringLiteral("likeCount"), static_cast<int>(p.likes.size()));
  const bool liked = viewer && std::find(p.likes.begin(), p.likes.end(), viewer->id) != p.likes.end();
  row.insert(QStringLiteral("entityFlag"), liked ? kPostLikedFlag : 0);
  row.insert(QStringLiteral("createTime"), millis(p.time));
  row.insert(QStringLiteral("flag"), who && who->announcer ? kFlagAnnouncer : 0);
  if (const QString picture = postPicture(p); !picture.isEmpty()) row.insert(QStringLiteral("topicPic"), picture);
  return row;
}

QString CommunityService::postPicture(const Post& p) const {
  // An uploaded picture comes before the pictures the world lists, of which the first is used. An
  // empty result means no picture, and callers test for that.
  if (!p.upload.isEmpty()) return kCommunityFiles + p.upload;
  return p.pictures.empty() ? QString() : communityPictureOf(p.pictures.front());
}

CommunityService::Reply CommunityService::posts(const Params& p) const {
  const Group* g = m_world.group(communityNumber(p, "groupId", 0));
  if (!g) return std::nullopt;
  const qint64 type = communityNumber(p, "type", 0);
  const qint64 user = communityNumber(p, "userId", 0);
  std::vector<const Post*> all;
  for (const Post& post : m_world.posts) {
    if (post.group != g->id) continue;
    if (type == 100 && post.user != user) continue;  // one member's
    if ((type == 5 || type == 8) && post.entityType == 0) continue;  // recommended books and programmes
    if (type == 2 || type == 7) continue;  // recordings: the world's posts are texts and pictures
    all.push_back(&post);
  }
  const bool hot = type == 7 || type == 8;
  const bool main = type == 0 || type == 1;
  std::stable_sort(all.begin(), all.end(), [&](const Post* a, const Post* b) {
    // Returns only when the two differ, so the order stays consistent and posts of the same kind
    // fall through to the time. An old pinned post thus stands above a new ordinary one on the
    // main page, but takes its place by time in the other lists.
    if (main && a->pinned != b->pinned) return a->pinned;  // the main page: pinned first
    if (hot && a->likes.size() != b->likes.size()) return a->likes.size() > b->likes.size();
    return a->time > b->time;
  });
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  const Person* viewer = account(p);
  QJsonArray list;
  for (const Post* post : communityAfter(all, referId, communityPageSize(p), [](const Post& x) { return x.id; })) {
    list.append(postRow(*post, viewer));
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::postDetail(const Params& p) const {
  const qint64 id = communityNumber(p, "contentId", 0);
  if (m_deleted.count({entity::kPost, id})) return communityEnvelope(1, QStringLiteral("该帖子不存在或已被删除"));
  const Post* post = m_world.post(id);
  if (!post) return std::nullopt;
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("data"), postRow(*post, account(p)));
  return reply;
}

CommunityService::Reply CommunityService::members(const Params& p) const {
  const Group* g = m_world.group(communityNumber(p, "groupId", 0));
  if (!g) return std::nullopt;
  const Person* viewer = account(p);
  // In the order the group lists them, each "active" an hour before the one above; the
  // next page starts below the active time given.
  const qint64 top = QDateTime(QDate(2026, 12, 28), QTime(22, 0), Qt::UTC).toMSecsSinceEpoch();
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  QJsonArray list;
  for (size_t i = 0; i < g->members.size() && list.size() < communityPageSize(p); ++i) {
    // The time is derived from the position: the first member gets 22:00, the second 21:00, the
    // third 20:00. With referId set to the 21:00 value the page starts at the third. The reference
    // is a time here and not an id, so communityAfter() cannot be used, and skipped members do not
    // count towards the page size.
    const qint64 active = top - static_cast<qint64>(i) * 3600000;
    if (referId != 0 && active >= referId) continue;
    const Person* person = m_catalogue.person(g->members[i]);
    QJsonObject row = personRow(*person, viewer);
    row.insert(QStringLiteral("role"), groupRole(*g, person->id));
    row.insert(QStringLiteral("activeTime"), active);
    list.append(row);
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::joinOrLeave(const Params& p) {
  Group* g = nullptr;
  for (Group& x : m_world.groups) {
    if (x.id == communityNumber(p, "groupId", 0)) g = &x;
  }
  if (!g) return std::nullopt;
  const Person* me = account(p);
  if (!me) return communityEnvelope(1, QStringLiteral("请先登录"));
  const qint64 op = communityNumber(p, "opType", 0);
  const auto at = std::find(g->members.begin(), g->members.end(), me->id);
  if (op == 1) {
    // Joining twice or leaving without being a member succeeds and changes nothing, so a repeated
    // request cannot enter anybody twice.
    if (at == g->members.end()) g->members.push_back(me->id);
  } else if (op == 2) {
    // Tested before the erase. groupRole() takes the president from the group's owner field, so
    // removing the owner from the list would not end that role.
    if (me->id == g->owner) return communityEnvelope(1, QStringLiteral("群主不能退出听友会"));
    if (at != g->members.end()) g->members.erase(at);
  } else if (me->id != g->owner) {
    // Managing members is the president's.
    return communityEnvelope(1, QStringLiteral("没有管理权限"));
  }
  return communityEnvelope();
}

CommunityService::Reply CommunityService::addPost(const Params& p) {
  const Group* g = m_world.group(communityNumber(p, "groupId", 0));
  if (!g) return std::nullopt;
  const Person* me = account(p);
  if (!me) return communityEnvelope(1, QStringLiteral("请先登录"));
  if (groupRole(*g, me->id) == kRoleOutsider) return communityEnvelope(1, QStringLiteral("加入听友会后才能发帖"));
  const qint64 type = communityNumber(p, "type", 3);
  const QString text = writtenText(p, {"description", "desc", "title"});
  if (text.size() > kMaxText) return communityEnvelope(1, QStringLiteral("帖子内容太长"));
  // The trial request gets its answer before any number is taken or anything stored. It has passed
  // the membership and length checks by now, but an empty text is not held against it.
  if (type == 0) return communityEnvelope();  // the check before publishing
  if (text.isEmpty()) return communityEnvelope(1, QStringLiteral("帖子内容不能为空"));
  Post post;
  post.id = m_nextId++;
  post.group = g->id;
  post.user = me->id;
  post.text = text;
  post.time = writeMoment();
  const int entityType = static_cast<int>(communityNumber(p, "entityType", 0));
  const qint64 entityId = communityNumber(p, "entityId", 0);
  // An entity that is no book or programme, or that the catalogue lacks, is dropped without an
  // error and the post goes out as a plain one.
  if ((entityType == entity::kBook || entityType == entity::kProgramme) && holds(entityType, entityId)) {
    post.entityType = entityType;
    post.entityId = entityId;
  }
  const qint64 fileId = communityNumber(p, "fileId", 0);
  if (fileId != 0) {
    // The picture the writer uploaded to the file store just before.
    const std::optional<std::string> key = m_uploadedFile ? m_uploadedFile(fileId) : std::nullopt;
    if (!key) return communityEnvelope(1, QStringLiteral("图片已失效"));
    post.upload = QString::fromStdString(*key);
  }
  // A post is one of the writer's dynamics: sharing what it recommends, else the post itself.
  if (post.entityType != 0) {
    // In both branches the last argument is the post's id, kept as writtenAs, so deleting the post
    // takes this dynamic along. In the second one the post is also the entity, which makes
    // dynamicRow() show its group and count the post's comments.
    addDynamic(*me, kDynamicShared, post.entityType, post.entityId, text, post.time, post.id);
  } else {
    addDynamic(*me, kDynamicPosted, entity::kPost, post.id, text, post.time, post.id);
  }
  // The move empties `post`, so everything that reads it has to come before, and the id for the
  // reply is read back from the stored element.
  m_world.posts.push_back(std::move(post));
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("contentId"), m_world.posts.back().id}});
  return reply;
}

CommunityService::Reply CommunityService::picture(const Params& p) const {
  if (communityNumber(p, "entityType", 0) != entity::kPost) return std::nullopt;
  const Post* post = m_world.post(communityNumber(p, "entityId", 0));
  if (!post) return std::nullopt;
  const QString url = postPicture(*post);
  if (url.isEmpty()) return communityEnvelope(1, QStringLiteral("该帖子没有图片"));
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("picUrl"), url);
  return reply;
}

CommunityService::Reply CommunityService::deleteDynamic(const Params& p) {
  const qint64 id = communityNumber(p, "id", 0);
  const bool post = communityNumber(p, "type", 0) == 1;
  const int type = post ? entity::kPost : entity::kDynamic;
  const Person* me = account(p);
  qint64 writer = 0;
  if (post) {
    const Post* x = m_world.post(id);
    // Three outcomes for a missing record: one deleted in this run gets the message, any other id
    // gets no answer, and neither asks for a login. Reply(...) is spelled out so that both sides
    // of the conditional have a common type.
    if (!x) return m_deleted.count({type, id}) ? Reply(communityEnvelope(1, QStringLiteral("该帖子不存在或已被删除"))) : std::nullopt;
    writer = x->user;
  } else {
    const Dynamic* x = m_world.dynamic(id);
    if (!x) return m_deleted.count({type, id}) ? Reply(communityEnvelope(1, QStringLiteral("该动态不存在或已被删除"))) : std::nullopt;
    writer = x->user;
  }
  if (!me) return communityEnvelope(1, QStringLiteral("请先登录"));
  if (writer != me->id) return communityEnvelope(1, post ? QStringLiteral("只能删除自己的帖子") : QStringLiteral("只能删除自己的动态"));
  // The record goes, and its comments with it.
  if (post) {
    std::erase_if(m_world.posts, [&](const Post& x) { return x.id == id; });
    // A post takes the dynamics that tell of it along, with their comments. The other way round
    // nothing follows: deleting a dynamic leaves the comment or post it came from in place.
    removeDynamicsOf(id);
  } else {
    std::erase_if(m_world.dynamics, [&](const Dynamic& x) { return x.id == id; });
  }
  // These are the comments on the deleted record itself; those on its dynamics were handled in
  // removeDynamicsOf().
  std::erase_if(m_world.comments, [&](const Comment& c) { return c.entityType == type && c.entityId == id; });
  m_deleted.insert({type, id});
  return communityEnvelope();
}

// ---- Letters and notices --------------------------------------------------------------------

CommunityService::Reply CommunityService::letterSessions(const Params& p) const {
  const Person* me = account(p);
  if (!me) return std::nullopt;
  // The letters are the first demo account's; any other account has none.
  const bool mine = !m_catalogue.people.empty() && m_catalogue.people.front().id == me->id;
  std::vector<const Conversation*> all;
  if (mine) {
    for (const Conversation& c : m_world.letters) {
      // Conversations without letters are left out, and they have to be: the sort, the paging and
      // the row all read letters.back(), which needs at least one element.
      if (!c.letters.empty()) all.push_back(&c);
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const Conversation* a, const Conversation* b) {
    return a->letters.back().time > b->letters.back().time;
  });
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  QJsonArray list;
  // A session is paged by the id of its last letter, the "msgId" its row carries, and not by the
  // person it is with.
  for (const Conversation* c : communityAfter(all, referId, communityPageSize(p), [](const Conversation& x) { return x.letters.back().id; })) {
    const Letter& last = c->letters.back();
    list.append(QJsonObject{{QStringLiteral("msgId"), last.id},
                            {QStringLiteral("userId"), c->with},
                            {QStringLiteral("userNick"), name(c->with)},
                            {QStringLiteral("userCover"), avatar(c->with)},
                            {QStringLiteral("content"), last.text},
                            {QStringLiteral("createTime"), millis(last.time)},
                            {QStringLiteral("unreadCount"), 0}});
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::letters(const Params& p) const {
  const Person* me = account(p);
  const qint64 other = communityNumber(p, "userId", 0);
  if (!me || !m_catalogue.person(other)) return std::nullopt;
  const bool mine = !m_catalogue.people.empty() && m_catalogue.people.front().id == me->id;
  const Conversation* conv = nullptr;
  for (const Conversation& c : m_world.letters) {
    // For an account other than the first, `conv` stays null. The reply then still names the other
    // person, with an empty "msgList".
    if (mine && c.with == other) conv = &c;
  }
  // Newest first; the next page is older than the letter given.
  std::vector<const Letter*> all;
  if (conv) {
    // Letters are stored oldest first, as addLetter() appends them, so walking backwards gives
    // newest first without a sort.
    for (auto it = conv->letters.rbegin(); it != conv->letters.rend(); ++it) all.push_back(&*it);
  }
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  QJsonArray list;
  for (const Letter* l : communityAfter(all, referId, communityPageSize(p), [](const Letter& x) { return x.id; })) {
    list.append(QJsonObject{{QStringLiteral("msgId"), l->id},
                            {QStringLiteral("userId"), l->from},
                            {QStringLiteral("content"), l->text},
                            {QStringLiteral("createTime"), millis(l->time)},
                            {QStringLiteral("state"), 1}});
  }
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("otherUserId"), other);
  reply.insert(QStringLiteral("otherUserNick"), name(other));
  reply.insert(QStringLiteral("otherUserCover"), avatar(other));
  reply.insert(QStringLiteral("msgList"), list);
  return reply;
}

CommunityService::Reply CommunityService::addLetter(const Params& p) {
  const qint64 other = communityNumber(p, "userId", 0);
  if (!m_catalogue.person(other)) return std::nullopt;
  const Person* me = account(p);
  if (!me) return communityEnvelope(1, QStringLiteral("请先登录"));
  if (other == me->id) return communityEnvelope(1, QStringLiteral("不能给自己发私信"));
  const QString text = writtenText(p, {"content"});
  if (text.isEmpty()) return communityEnvelope(1, QStringLiteral("私信内容不能为空"));
  if (text.size() > kMaxText) return communityEnvelope(1, QStringLiteral("私信内容太长"));
  const bool mine = !m_catalogue.people.empty() && m_catalogue.people.front().id == me->id;
  Conversation* conv = nullptr;
  for (Conversation& c : m_world.letters) {
    if (c.with == other) conv = &c;
  }
  const qint64 id = m_nextId++;
  if (mine) {
    if (!conv) {
      m_world.letters.push_back({other, {}});
      // Taken after the insertion, so that it points at the stored conversation. The first letter
      // to somebody opens the conversation this way, and later ones find it in the loop above.
      conv = &m_world.letters.back();
    }
    conv->letters.push_back({id, me->id, text, writeMoment()});
  }
  QJsonObject reply = communityEnvelope();
  reply.insert(QStringLiteral("msgId"), QString::number(id));
  return reply;
}

CommunityService::Reply CommunityService::commentNotices(const Params& p) const {
  const Person* me = account(p);
  if (!me) return std::nullopt;
  // Comments others wrote on the account's own dynamics, posts and listen collections, and
  // replies to what the account wrote, newest first.
  struct Notice {
    const Comment* comment;
    const CommentReply* reply;  // none: a comment on the account's own item
    QString answered;           // the account's own text that was answered
    qint64 id() const { return reply ? reply->id : comment->id; }
    const QDateTime& time() const { return reply ? reply->time : comment->time; }
  };
  const auto ownItem = [&](const Comment& c) {
    if (c.entityType == entity::kDynamic) {
      const Dynamic* d = m_world.dynamic(c.entityId);
      return d && d->user == me->id;
    }
    if (c.entityType == entity::kPost) {
      const Post* post = m_world.post(c.entityId);
      return post && post->user == me->id;
    }
    if (c.entityType == entity::kCollection) {
      const Collection* folder = m_catalogue.collection(c.entityId);
      return folder && folder->owner == me->id;
    }
    return false;
  };
  std::vector<Notice> all;
  for (const Comment& c : m_world.comments) {
    // The account's own comments on its own items give no notice. A reply gives one only when it
    // is addressed to the account, so two others talking under its post do not reach it beyond
    // their first comments.
    if (c.user != me->id && ownItem(c)) all.push_back({&c, nullptr, QString()});
    // What the account wrote last in the thread before each reply is what that reply answers.
    QString mine = c.user == me->id ? c.text : QString();
    for (const CommentReply& r : c.replies) {
      // Example: the account comments "A", somebody replies, the account answers "B", somebody
      // replies again. The first notice quotes "A", the second "B". If the account has written
      // nothing in the thread so far, the comment's text is quoted.
      if (r.to == me->id && r.user != me->id) all.push_back({&c, &r, mine.isEmpty() ? c.text : mine});
      if (r.user == me->id) mine = r.text;
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const Notice& a, const Notice& b) { return a.time() > b.time(); });
  std::vector<const Notice*> ptrs;
  for (const Notice& n : all) ptrs.push_back(&n);
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  QJsonArray list;
  for (const Notice* n : communityAfter(ptrs, referId, communityPageSize(p), [](const Notice& x) { return x.id(); })) {
    const Comment& c = *n->comment;
    const qint64 writer = n->reply ? n->reply->user : c.user;
    // The entity the thread is on; a comment on a post or dynamic names the post's book, if any.
    QJsonObject row = entityFields(c.entityType, c.entityId);
    const Person* who = m_catalogue.person(writer);
    row.insert(QStringLiteral("msgId"), n->id());
    // The notice's comment is the reply itself (or the comment on the account's item):
    // answering it or opening its conversation goes on from there.
    row.insert(QStringLiteral("commentId"), n->id());
    row.insert(QStringLiteral("userId"), writer);
    row.insert(QStringLiteral("userNick"), name(writer));
    row.insert(QStringLiteral("userCover"), avatar(writer));
    row.insert(QStringLiteral("content"), n->reply ? n->reply->text : c.text);
    if (n->reply) row.insert(QStringLiteral("pContent"), n->answered);
    row.insert(QStringLiteral("createTime"), millis(n->time()));
    row.insert(QStringLiteral("state"), 1);
    row.insert(QStringLiteral("commentType"), n->reply ? 1 : 0);
    row.insert(QStringLiteral("cEntityType"), c.entityType);
    row.insert(QStringLiteral("cEntityId"), c.entityId);
    row.insert(QStringLiteral("isV"), who && who->announcer ? 1 : 0);
    row.insert(QStringLiteral("isMember"), memberMark(who));
    list.append(row);
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::systemNotices(const Params& p) const {
  if (!account(p)) return std::nullopt;
  std::vector<const demo::Notice*> all;
  // The stored order is reversed instead of sorted by time, so the list in the world has to be
  // kept oldest first for this page to read newest first.
  for (auto it = m_world.systemNotices.rbegin(); it != m_world.systemNotices.rend(); ++it) all.push_back(&*it);
  const qint64 referId = firstPage(p) ? 0 : communityNumber(p, "referId", 0);
  QJsonArray list;
  for (const demo::Notice* n : communityAfter(all, referId, communityPageSize(p), [](const demo::Notice& x) { return x.id; })) {
    list.append(QJsonObject{{QStringLiteral("msgId"), n->id},
                            {QStringLiteral("userId"), 0},
                            {QStringLiteral("userNick"), QStringLiteral("墨鲸听书")},
                            {QStringLiteral("userCover"), QString()},
                            {QStringLiteral("content"), n->text},
                            {QStringLiteral("createTime"), millis(n->time)},
                            {QStringLiteral("state"), 1}});
  }
  return communityList(list);
}

CommunityService::Reply CommunityService::unread(const Params& p) const {
  // Zeros are sent only to a known account; without one nothing is answered.
  if (!account(p)) return std::nullopt;
  // Everything of the world has been read; what arrives during a run is what the account wrote.
  QJsonObject reply = communityEnvelope();
  for (const char* key : {"systemCount", "commentCount", "letterCount", "followCount"}) reply.insert(QLatin1String(key), 0);
  return reply;
}

// The function is called from memberMark() while this service's lock is held. It must not call
// back into the service's locking methods, which would ask for the same lock again.
void CommunityService::setBoughtMembership(std::function<bool(qint64 person)> holds) {
  std::lock_guard lock(m_mutex);
  m_boughtMembership = std::move(holds);
}

int CommunityService::memberMark(const demo::Person* who) const {
  if (!who) return 0;
  // A membership the catalogue gives is enough by itself; the function is asked only without one,
  // and if none has been set the person counts as no member.
  return who->vip || (m_boughtMembership && m_boughtMembership(who->id)) ? 1 : 0;
}

// Called from addPost() under the service's lock, so the same restriction applies as for the
// membership function: it may not come back into this service.
void CommunityService::setUploadedFiles(std::function<std::optional<std::string>(qint64 fileId)> keyOf) {
  std::lock_guard lock(m_mutex);
  m_uploadedFile = std::move(keyOf);
}

void CommunityService::addTip(int entityType, qint64 entityId, qint64 user, qint64 fen, const QString& message) {
  // Takes the lock itself, since it is not run through answer(). Amounts of zero or less, unknown
  // people and entities that are not held are dropped silently and use up no number.
  if (fen <= 0) return;
  std::lock_guard lock(m_mutex);
  const Person* tipper = m_catalogue.person(user);
  if (!holds(entityType, entityId) || !tipper) return;
  demo::Tip tip;
  tip.id = m_nextId++;
  tip.entityType = entityType;
  tip.entityId = entityId;
  tip.user = user;
  tip.amount = fen;
  tip.message = message;
  tip.time = writeMoment();
  // What the tipper said is one of the entity's comments, kept and counted as any other:
  // "打赏<whole yuan>元！<message>", as the app shows it the moment the tip is paid.
  Comment said;
  said.id = m_nextId++;
  said.entityType = entityType;
  said.entityId = entityId;
  said.user = user;
  // The amount is in hundredths and cut to whole yuan: 650 gives "打赏6元！". A blank message is
  // replaced by the default in the comment only, while the tip record keeps the message as it was
  // sent.
  said.text = QStringLiteral("打赏%1元！%2").arg(fen / 100).arg(message.trimmed().isEmpty() ? kTipDefaultMessage : message);
  said.time = tip.time;
  // As any comment on a book or programme, it is one of the tipper's dynamics. It takes the
  // comment's number, no new one: a kept world replays its tips, and a fresh number here
  // would move the numbers of everything written after them, which later writes name.
  if (entityType == entity::kBook || entityType == entity::kProgramme) {
    // With a tip numbered 1000, the comment and the dynamic are both 1001. They are told apart by
    // kind, and since writtenAs is the same number, deleting the comment removes the dynamic as
    // well.
    addDynamic(*tipper, kDynamicCommented, entityType, entityId, said.text, said.time, said.id, said.id);
  }
  m_world.comments.push_back(std::move(said));
  m_world.tips.push_back(std::move(tip));
}

CommunityService::Reply CommunityService::tips(const Params& p) const {
  const int type = static_cast<int>(communityNumber(p, "entityType", 0));
  const qint64 id = communityNumber(p, "entityId", 0);
  std::vector<const Tip*> all;
  // With an entityId the tips to that one work are listed, for anyone who asks. Without it the
  // list covers the works the account announces, so an account is needed, and tips to other kinds
  // of entity do not appear.
  if (id != 0) {
    if (!holds(type, id)) return std::nullopt;
    for (const Tip& t : m_world.tips) {
      if (t.entityType == type && t.entityId == id) all.push_back(&t);
    }
  } else {
    // The tips to the account's own works.
    const Person* me = account(p);
    if (!me) return std::nullopt;
    for (const Tip& t : m_world.tips) {
      const Book* b = t.entityType == entity::kBook ? m_catalogue.book(t.entityId) : nullptr;
      const Programme* pr = t.entityType == entity::kProgramme ? m_catalogue.programme(t.entityId) : nullptr;
      if ((b && b->announcer == me->id) || (pr && pr->announcer == me->id)) all.push_back(&t);
    }
  }
  std::stable_sort(all.begin(), all.end(), [](const Tip* a, const Tip* b) { return a->time > b->time; });
  QJsonArray list;
  // There is no opType here: the referId alone decides, and a request without one starts at the
  // newest tip.
  for (const Tip* t : communityAfter(all, communityNumber(p, "referId", 0), communityPageSize(p, "pageSize"),
                                     [](const Tip& x) { return x.id; })) {
    const Person* who = m_catalogue.person(t->user);
    list.append(QJsonObject{{QStringLiteral("id"), t->id},
                            {QStringLiteral("userId"), t->user},
                            {QStringLiteral("userName"), name(t->user)},
                            {QStringLiteral("cover"), avatar(t->user)},
                            {QStringLiteral("flag"), who && who->announcer ? kFlagAnnouncer : 0},
                            {QStringLiteral("amount"), t->amount},
                            {QStringLiteral("leaveMsg"), t->message},
                            {QStringLiteral("createTime"), millis(t->time)}});
  }
  return communityList(list);
}

}  // namespace zqs
