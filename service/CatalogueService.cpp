#include "CatalogueService.h"

#include "WorldClock.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>

namespace zqs {

using namespace demo;

namespace {

const QString kCatalogueFiles = QStringLiteral("${BASE_URL}/files/");
constexpr int kCatalogueCommentCount = 2;  // without the community: the comment fixture lists two for every entity
constexpr qint64 kCatalogueDefaultDiscountId = 11;

// Route types of the entities the app opens (the router's table).
enum CatalogueRoute : int {
  kRouteBook = 0,
  kRouteProgramme = 2,
  kRouteTopic = 3,
  kRouteSubCategory = 5,
  kRouteTopCategory = 8,
  kRouteCollection = 13,
  kRouteRadioCategory = 14,
  kRouteLeafCategory = 20,
  kRoutePaidCategory = 35,
};

bool catalogueHas(const Params& params, const char* key) { return params.count(key) != 0; }

qint64 catalogueNumber(const Params& params, const char* key, qint64 fallback) {
  const std::string text = paramValue(params, key);
  bool ok = false;
  const qint64 value = QString::fromStdString(text).toLongLong(&ok);
  return ok ? value : fallback;
}

// "1,2", "[1,2]" or "[\"1\",\"2\"]".
std::vector<qint64> catalogueIds(const std::string& text) {
  std::vector<qint64> out;
  QString t = QString::fromStdString(text);
  t.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
  for (const QString& piece : t.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 id = piece.trimmed().toLongLong(&ok);
    if (ok) out.push_back(id);
  }
  return out;
}

// A later page of a list paged by id names its books in "ids"; the first page sends none
// (or an empty text).
bool catalogueHasIds(const Params& params) { return !catalogueIds(paramValue(params, "ids")).empty(); }

QString catalogueCover(const QString& folder, qint64 id) { return kCatalogueFiles + picturePath(folder, id); }

QJsonObject catalogueEnvelope(int status = 0, const QString& msg = QStringLiteral("成功")) {
  return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("msg"), msg}};
}

qint64 catalogueMillis(const QString& day) {
  return QDateTime::fromString(day + QStringLiteral(" 20:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss")).toMSecsSinceEpoch();
}

// The items of one page: `page` from 1 (0 counts as 1), `size` items a page.
template <typename T>
std::vector<T> cataloguePage(const std::vector<T>& all, qint64 page, qint64 size) {
  // One range copied in every case (a whole copy of `all` beside it misleads the compiler's
  // free check in optimised builds).
  const qint64 count = static_cast<qint64>(all.size());
  const qint64 skipped = std::max<qint64>(page, 1) - 1;
  const qint64 first = size <= 0 ? 0 : (skipped >= count / size + 1 ? count : std::min(count, skipped * size));
  const qint64 last = size <= 0 ? count : std::min<qint64>(first + size, count);
  return std::vector<T>(all.begin() + first, all.begin() + last);
}

// The items after the one whose key is `referId` (0: from the start), at most `size`.
template <typename T, typename Key>
std::vector<T> catalogueAfter(const std::vector<T>& all, qint64 referId, qint64 size, Key key) {
  auto it = all.begin();
  if (referId > 0) {
    it = std::find_if(all.begin(), all.end(), [&](const T& item) { return key(item) == referId; });
    it = it == all.end() ? all.end() : it + 1;
  }
  std::vector<T> out;
  for (; it != all.end() && (size <= 0 || static_cast<qint64>(out.size()) < size); ++it) out.push_back(*it);
  return out;
}

// Every term of the search words (split at blanks) is found in one of the texts.
bool catalogueMatches(const QString& words, const QStringList& texts) {
  const QStringList terms = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  if (terms.isEmpty()) return false;
  for (const QString& term : terms) {
    const bool found = std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(term, Qt::CaseInsensitive); });
    if (!found) return false;
  }
  return true;
}

// The reply envelope around a list.
QJsonObject catalogueList(const QJsonArray& list) {
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

QJsonArray catalogueArray(const std::vector<QJsonObject>& rows) {
  QJsonArray out;
  for (const QJsonObject& row : rows) out.append(row);
  return out;
}

// A page of search results ("pageNum", "pageSize") and the count of all of them.
template <typename T, typename Row>
QJsonObject catalogueFound(const std::vector<const T*>& found, const Params& params, Row row) {
  QJsonArray list;
  for (const T* item : cataloguePage(found, catalogueNumber(params, "pageNum", 1), catalogueNumber(params, "pageSize", 20))) {
    list.append(row(*item));
  }
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("count"), static_cast<int>(found.size()));
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

}  // namespace

CatalogueService::CatalogueService(Catalogue catalogue, const std::filesystem::path& files, Ledger& ledger)
    : m_catalogue(std::move(catalogue)), m_ledger(ledger) {
  std::error_code error;
  const auto sizeOf = [&](const QString& relative) {
    const auto size = std::filesystem::file_size(files / relative.toStdString(), error);
    m_sizes[relative] = error ? 0 : static_cast<qint64>(size);
  };
  for (const Book& b : m_catalogue.books) {
    for (const Track& t : b.chapters) sizeOf(chapterAudioPath(b.id, t.id));
  }
  for (const Programme& p : m_catalogue.programmes) {
    for (const Track& t : p.audios) sizeOf(programmeAudioPath(p.id, t.id));
  }
  for (const Person& p : m_catalogue.people) {
    if (!p.token.isEmpty()) {
      m_ledger.open(p.token.toStdString(), p.id, {std::llround(p.coins * 10), p.tickets, p.points});
    }
  }
  const auto reader = [this](Reply (CatalogueService::*f)(const Params&) const) {
    return Handler([this, f](const Params& p) { return (this->*f)(p); });
  };
  const auto writer = [this](Reply (CatalogueService::*f)(const Params&)) {
    return Handler([this, f](const Params& p) { return (this->*f)(p); }, true);
  };
  m_handlers = {
      {"bookclient/ClientGetBookDetail", reader(&CatalogueService::bookDetail)},
      {"bookclient/ClientGetBookResource", reader(&CatalogueService::bookResource)},
      {"bookclient/ClientGetResourceDetail", reader(&CatalogueService::resourceDetail)},
      {"bookclient/ClientGetBookByIds", reader(&CatalogueService::booksByIds)},
      {"bookclient/BookSearch", reader(&CatalogueService::bookSearch)},
      {"bookclient/ClientGetBookByTopic", reader(&CatalogueService::bookByTopic)},
      {"bookclient/ClientGetTopicList", reader(&CatalogueService::topicList)},
      {"bookclient/ClientGetTopicByType", reader(&CatalogueService::banners)},
      {"bookclient/ClientRankingsDir", reader(&CatalogueService::rankingsDir)},
      {"bookclient/ClientRankingsItemList", reader(&CatalogueService::rankingItems)},
      {"bookclient/getRecommend", reader(&CatalogueService::dailyPicks)},
      {"bookclient/getRecommendTypes", reader(&CatalogueService::recommendTypes)},
      {"bookclient/getBookList", reader(&CatalogueService::categoryBooks)},
      {"bookclient/ClientGetBookType", reader(&CatalogueService::bookTypes)},
      {"bookclient/getCategory", reader(&CatalogueService::channels)},
      {"bookclient/chargeBookList", reader(&CatalogueService::premiumPicks)},
      {"bookclient/bookRecommendList", reader(&CatalogueService::vipBooks)},
      {"bookclient/getRecommendByEntity", reader(&CatalogueService::related)},
      {"bookclient/ClientGetKeywordList", [this](const Params&) { return keywords(); }},
      {"bookclient/getNewRecents", reader(&CatalogueService::recentListens)},
      {"bookclient/ClientGetConllectionBooks", reader(&CatalogueService::collectedBooks)},
      {"advertclient/getBizAdvertList", [this](const Params&) { return businessAdverts(); }},
      {"snsresource/getAblumnDetail", reader(&CatalogueService::programmeDetail)},
      {"snsresource/getAblumnAudios", reader(&CatalogueService::programmeAudios)},
      {"snsresource/getRecommendAblumns", reader(&CatalogueService::recommendProgrammes)},
      {"snsresource/getAlbumnList", [this](const Params& p) { return announcerWorks(p, false); }},
      {"snsresource/getBookList", [this](const Params& p) { return announcerWorks(p, true); }},
      {"snsresource/getRecommendUsers", reader(&CatalogueService::recommendAnnouncers)},
      {"search/searchAlbum", reader(&CatalogueService::searchProgrammes)},
      {"search/searchAnnouncer", reader(&CatalogueService::searchAnnouncers)},
      {"search/searchFolder", reader(&CatalogueService::searchCollections)},
      {"collection/getRecommendFolders", reader(&CatalogueService::recommendCollections)},
      {"collection/getFolderDetails", reader(&CatalogueService::collectionDetail)},
      {"collection/getFolderEntities", reader(&CatalogueService::collectionEntities)},
      {"collection/getFolders", reader(&CatalogueService::ownCollections)},
      {"collection/getCollectionFolders", reader(&CatalogueService::ownCollections)},
      {"collection/getFolderByEntity", reader(&CatalogueService::collectionsOfEntity)},
      {"tradeclient/entityPrice", reader(&CatalogueService::price)},
      {"tradeclient/order", writer(&CatalogueService::order)},
      {"tradeclient/coinPay", writer(&CatalogueService::coinPay)},
      {"tradeclient/chargeTypeBookList", reader(&CatalogueService::paidZoneBooks)},
      {"tradeclient/getBuyBookList", reader(&CatalogueService::boughtBooks)},
      {"gateway/entityPath", reader(&CatalogueService::sectionPaths)},
      {"integral/swapList", reader(&CatalogueService::pointGoods)},
      {"integral/pointSwap", writer(&CatalogueService::pointSwap)},
      {"integral/pointRecordList", reader(&CatalogueService::pointRecords)},
      {"userclient/userExtInfo", reader(&CatalogueService::extraInfo)},
  };
}

qint64 CatalogueService::fileSize(const QString& relativePath) const {
  const auto it = m_sizes.find(relativePath);
  return it == m_sizes.end() ? 0 : it->second;
}

ActionKind CatalogueService::kind(const std::string& service, const std::string& action) const {
  const auto it = m_handlers.find(service + "/" + action);
  if (it == m_handlers.end()) return ActionKind::Unknown;
  return it->second.writes ? ActionKind::Write : ActionKind::Read;
}

std::optional<std::string> CatalogueService::answer(const std::string& service, const std::string& action,
                                                    const Params& params) {
  const auto it = m_handlers.find(service + "/" + action);
  if (it == m_handlers.end()) return std::nullopt;
  Params withAction = params;
  withAction.emplace("__action", action);
  const Reply reply = it->second.run(withAction);
  if (!reply) return std::nullopt;
  return QJsonDocument(*reply).toJson(QJsonDocument::Compact).toStdString();
}

// ---- Records as replies show them ---------------------------------------------------------

QString CatalogueService::personName(qint64 id) const {
  const Person* p = m_catalogue.person(id);
  return p ? p->name : QString();
}

QString CatalogueService::categoryName(qint64 id) const {
  const Category* c = m_catalogue.category(id);
  if (!c) c = m_catalogue.programmeCategory(id);
  return c ? c->name : QString();
}

QJsonObject CatalogueService::bookRow(const Book& b) const {
  const bool vip = b.pay == Pay::Vip;
  const QString category = categoryName(b.category);
  QJsonObject row{
      {QStringLiteral("id"), b.id},
      {QStringLiteral("name"), b.name},
      {QStringLiteral("author"), b.author},
      {QStringLiteral("announcer"), personName(b.announcer)},
      {QStringLiteral("cover"), catalogueCover(QStringLiteral("books"), b.id)},
      {QStringLiteral("hot"), b.play},
      {QStringLiteral("playCount"), b.play},
      {QStringLiteral("state"), b.state},
      {QStringLiteral("sort"), b.sort},
      {QStringLiteral("sections"), static_cast<int>(b.chapters.size())},
      {QStringLiteral("commentCount"), commentCount(4, b.id)},
      {QStringLiteral("lastUpdateTime"), QString(b.update + QStringLiteral(" 20:00:00"))},
      {QStringLiteral("updateState"), 0},
      {QStringLiteral("typeName"), category},
      {QStringLiteral("type"), category},
      {QStringLiteral("desc"), b.desc},
      {QStringLiteral("payType"), b.pay == Pay::Free ? 0 : 2},
      {QStringLiteral("strategy"), vip ? 2 : 0},
  };
  if (b.pay != Pay::Free) {
    row.insert(QStringLiteral("listenPrice"), b.price);
    row.insert(QStringLiteral("downPrice"), b.price);
  }
  return row;
}

QJsonObject CatalogueService::bookEntity(const Book& b) const {
  Ref r;
  r.kind = Ref::Kind::Book;
  r.id = b.id;
  return entity(r);
}

QJsonObject CatalogueService::programmeRow(const Programme& p) const {
  qint64 length = 0;
  for (const Track& t : p.audios) length += t.seconds;
  const QString announcer = personName(p.announcer);
  return QJsonObject{
      {QStringLiteral("id"), p.id},
      {QStringLiteral("name"), p.name},
      {QStringLiteral("cover"), catalogueCover(QStringLiteral("programmes"), p.id)},
      {QStringLiteral("nickName"), announcer},
      {QStringLiteral("announcer"), announcer},
      {QStringLiteral("userId"), p.announcer},
      {QStringLiteral("playCount"), p.play},
      {QStringLiteral("hot"), p.play},
      {QStringLiteral("sections"), static_cast<int>(p.audios.size())},
      {QStringLiteral("length"), length},
      {QStringLiteral("typeName"), categoryName(p.category)},
      {QStringLiteral("description"), p.desc},
      {QStringLiteral("desc"), p.desc},
      {QStringLiteral("commentCount"), commentCount(2, p.id)},
      {QStringLiteral("updateTime"), catalogueMillis(p.update)},
      {QStringLiteral("rewarded"), 1},
  };
}

int CatalogueService::commentCount(int entityType, qint64 id) const {
  return m_commentCount ? m_commentCount(entityType, id) : kCatalogueCommentCount;
}

void CatalogueService::setCommunityCounts(std::function<int(int, qint64)> comments, std::function<int(qint64)> fans) {
  m_commentCount = std::move(comments);
  m_fanCount = std::move(fans);
}

void CatalogueService::setCommunityFollows(std::function<bool(qint64, qint64)> follows) { m_follows = std::move(follows); }

QJsonObject CatalogueService::personRow(const Person& p, qint64 viewer) const {
  int books = 0;
  int programmes = 0;
  for (const Book& b : m_catalogue.books) books += b.announcer == p.id ? 1 : 0;
  for (const Programme& pr : m_catalogue.programmes) programmes += pr.announcer == p.id ? 1 : 0;
  return QJsonObject{
      {QStringLiteral("userId"), p.id},
      {QStringLiteral("id"), p.id},
      {QStringLiteral("nickName"), p.name},
      {QStringLiteral("cover"), catalogueCover(QStringLiteral("people"), p.id)},
      {QStringLiteral("desc"), p.desc},
      {QStringLiteral("followerCount"), m_fanCount ? m_fanCount(p.id) : p.followers},
      {QStringLiteral("bookCount"), books},
      {QStringLiteral("ablumnCount"), programmes},
      {QStringLiteral("flag"), p.announcer ? 32768 : 0},
      {QStringLiteral("isFollow"), viewer != 0 && m_follows && m_follows(viewer, p.id) ? 1 : 0},
  };
}

QJsonObject CatalogueService::topicRow(const Topic& t) const {
  return QJsonObject{
      {QStringLiteral("id"), t.id},
      {QStringLiteral("name"), t.name},
      {QStringLiteral("cover"), catalogueCover(QStringLiteral("topics"), t.id)},
      {QStringLiteral("desc"), t.desc},
      {QStringLiteral("count"), static_cast<int>(t.books.size())},
      {QStringLiteral("type"), 1},
      {QStringLiteral("sort"), 1},
      {QStringLiteral("isTop"), t.top ? 1 : 0},
  };
}

QJsonObject CatalogueService::collectionRow(const Collection& c) const {
  const Person* owner = m_catalogue.person(c.owner);
  // The collection's picture: the app shows "headPic" as the cover in its folder lists.
  const QString headPic = catalogueCover(QStringLiteral("collections"), c.id);
  return QJsonObject{
      {QStringLiteral("folderId"), c.id},
      {QStringLiteral("id"), c.id},
      {QStringLiteral("name"), c.name},
      {QStringLiteral("desc"), c.desc},
      {QStringLiteral("nickName"), owner ? owner->name : QString()},
      {QStringLiteral("userId"), c.owner},
      {QStringLiteral("headPic"), headPic},
      {QStringLiteral("cover"), catalogueCover(QStringLiteral("collections"), c.id)},
      {QStringLiteral("entityCount"), static_cast<int>(c.items.size())},
      {QStringLiteral("collectCount"), c.collects},
      {QStringLiteral("collectionCount"), c.collects},
      {QStringLiteral("commentCount"), commentCount(7, c.id)},
      {QStringLiteral("referId"), c.id},
      {QStringLiteral("updateTime"), catalogueMillis(QStringLiteral("2026-12-01")) + c.id * 1000},
      {QStringLiteral("folderType"), c.byDefault ? 1 : 0},
      {QStringLiteral("flag"), 0},
  };
}

QJsonObject CatalogueService::chapterRow(const Book& b, const Track& t, const std::string& token) const {
  const bool paid = !t.free;
  const std::vector<int> mine = bought(token, b.id);
  const bool isBought = std::find(mine.begin(), mine.end(), t.section) != mine.end();
  const QString path = chapterAudioPath(b.id, t.id);
  return QJsonObject{
      {QStringLiteral("id"), t.id},
      {QStringLiteral("section"), t.section},
      {QStringLiteral("length"), t.seconds},
      {QStringLiteral("size"), fileSize(path)},
      {QStringLiteral("name"), t.name},
      // The address of every chapter: the app decides what may be played, and the section
      // paths refuse a chapter that is not bought.
      {QStringLiteral("path"), QString(kCatalogueFiles + path)},
      {QStringLiteral("hasLyric"), 0},
      {QStringLiteral("downPrice"), paid ? b.price : 0},
      {QStringLiteral("listenPrice"), paid ? b.price : 0},
      {QStringLiteral("payType"), paid ? 2 : 0},  // 2: sold by the chapter, as the price says
      {QStringLiteral("buy"), isBought ? 1 : 0},
      {QStringLiteral("strategy"), paid && b.pay == Pay::Vip ? 2 : 0},
  };
}

QJsonObject CatalogueService::audioRow(const Programme& p, const Track& t) const {
  const QString path = programmeAudioPath(p.id, t.id);
  return QJsonObject{
      {QStringLiteral("audioId"), t.id},
      {QStringLiteral("name"), t.name},
      {QStringLiteral("path"), QString(kCatalogueFiles + path)},
      {QStringLiteral("length"), t.seconds},
      {QStringLiteral("size"), fileSize(path)},
      {QStringLiteral("section"), t.section},
      {QStringLiteral("cover"), catalogueCover(QStringLiteral("programmes"), p.id)},
  };
}

QString CatalogueService::refName(const Ref& r) const {
  switch (r.kind) {
    case Ref::Kind::Book: return m_catalogue.book(r.id)->name;
    case Ref::Kind::Programme: return m_catalogue.programme(r.id)->name;
    case Ref::Kind::Topic: return m_catalogue.topic(r.id)->name;
    case Ref::Kind::Collection: return m_catalogue.collection(r.id)->name;
    case Ref::Kind::Category: return m_catalogue.category(r.id)->name;
    case Ref::Kind::ProgrammeCategory: return m_catalogue.programmeCategory(r.id)->name;
    case Ref::Kind::PaidCategory: return m_catalogue.paidCategory(r.id)->name;
    case Ref::Kind::Channel: return m_catalogue.channel(static_cast<int>(r.id))->name;
  }
  return QString();
}

QJsonObject CatalogueService::entity(const Ref& r, const QString& typeKey, const QString& descKey) const {
  int route = kRouteBook;
  QString cover;
  QString desc = r.reason;
  switch (r.kind) {
    case Ref::Kind::Book:
      cover = catalogueCover(QStringLiteral("books"), r.id);
      if (desc.isEmpty()) desc = m_catalogue.book(r.id)->desc;
      break;
    case Ref::Kind::Programme:
      route = kRouteProgramme;
      cover = catalogueCover(QStringLiteral("programmes"), r.id);
      if (desc.isEmpty()) desc = m_catalogue.programme(r.id)->desc;
      break;
    case Ref::Kind::Topic:
      route = kRouteTopic;
      cover = catalogueCover(QStringLiteral("topics"), r.id);
      break;
    case Ref::Kind::Collection:
      route = kRouteCollection;
      cover = catalogueCover(QStringLiteral("collections"), r.id);
      break;
    case Ref::Kind::Category: {
      const Category* c = m_catalogue.category(r.id);
      const bool hasChildren = std::any_of(m_catalogue.categories.begin(), m_catalogue.categories.end(),
                                           [&](const Category& o) { return o.parent == c->id; });
      route = c->parent != 0 ? kRouteSubCategory : hasChildren ? kRouteTopCategory : kRouteLeafCategory;
      cover = catalogueCover(QStringLiteral("categories"), r.id);
      break;
    }
    case Ref::Kind::ProgrammeCategory:
      route = kRouteRadioCategory;
      cover = catalogueCover(QStringLiteral("categories"), r.id);
      break;
    case Ref::Kind::PaidCategory:
      route = kRoutePaidCategory;
      cover = catalogueCover(QStringLiteral("categories"), r.id);
      break;
    case Ref::Kind::Channel: {
      // A page of the app: its route type, and the id it opens (none for most).
      const Channel* c = m_catalogue.channel(static_cast<int>(r.id));
      return QJsonObject{{QStringLiteral("url"), c->id != 0 ? QString::number(c->id) : QString()},
                         {QStringLiteral("name"), c->name},
                         {QStringLiteral("cover"), catalogueCover(QStringLiteral("channels"), c->type)},
                         {typeKey, c->type},
                         {descKey, desc}};
    }
  }
  return QJsonObject{{QStringLiteral("url"), QString::number(r.id)},
                     {QStringLiteral("name"), refName(r)},
                     {QStringLiteral("cover"), cover},
                     {typeKey, route},
                     {descKey, desc}};
}

// ---- Run state ------------------------------------------------------------------------------

const Person* CatalogueService::account(const std::string& token) const {
  if (token.empty()) return nullptr;
  for (const Person& p : m_catalogue.people) {
    if (!p.token.isEmpty() && p.token.toStdString() == token) return &p;
  }
  return nullptr;
}

qint64 CatalogueService::accountId(const std::string& token) const {
  const Person* p = account(token);
  return p ? p->id : 0;
}

QString CatalogueService::entityName(bool programme, qint64 id) const {
  if (programme) {
    const demo::Programme* p = m_catalogue.programme(id);
    return p ? p->name : QString();
  }
  const demo::Book* b = m_catalogue.book(id);
  return b ? b->name : QString();
}

std::vector<int> CatalogueService::bought(const std::string& token, qint64 bookId) const {
  std::lock_guard lock(m_mutex);
  const auto user = m_bought.find(token);
  if (user == m_bought.end()) return {};
  const auto book = user->second.find(bookId);
  return book == user->second.end() ? std::vector<int>() : std::vector<int>(book->second.begin(), book->second.end());
}

bool CatalogueService::playable(const Book& b, const Track& t, const std::string& token) const {
  if (t.free) return true;
  if (b.pay == Pay::Vip) {
    const Person* p = account(token);
    if (p && (p->vip || m_ledger.isMember(token))) return true;
  }
  const std::vector<int> mine = bought(token, b.id);
  return std::find(mine.begin(), mine.end(), t.section) != mine.end();
}

std::pair<const Book*, const Track*> CatalogueService::chapterById(qint64 id) const {
  for (const Book& b : m_catalogue.books) {
    for (const Track& t : b.chapters) {
      if (t.id == id) return {&b, &t};
    }
  }
  return {nullptr, nullptr};
}

// ---- Lists ----------------------------------------------------------------------------------

std::vector<qint64> CatalogueService::booksOfCategory(qint64 category) const {
  std::vector<const Book*> books;
  for (const Book& b : m_catalogue.books) {
    const Category* c = m_catalogue.category(b.category);
    if (b.category == category || (c && c->parent == category)) books.push_back(&b);
  }
  std::stable_sort(books.begin(), books.end(), [](const Book* a, const Book* b) { return a->play > b->play; });
  std::vector<qint64> out;
  for (const Book* b : books) out.push_back(b->id);
  return out;
}

std::vector<const Programme*> CatalogueService::programmesOfCategory(qint64 category) const {
  std::vector<const Programme*> out;
  for (const Programme& p : m_catalogue.programmes) {
    const Category* c = m_catalogue.programmeCategory(p.category);
    if (category == 0 || p.category == category || (c && c->parent == category)) out.push_back(&p);
  }
  return out;
}

QJsonObject CatalogueService::pagedBooks(const std::vector<qint64>& ids, const Params& params, const char* pageKey,
                                         const char* sizeKey, bool idsAsText) const {
  QJsonObject reply = catalogueEnvelope();
  std::vector<qint64> shown;
  if (catalogueHasIds(params)) {
    shown = catalogueIds(paramValue(params, "ids"));
  } else {
    shown = cataloguePage(ids, catalogueNumber(params, pageKey, 1), catalogueNumber(params, sizeKey, 20));
    QJsonArray all;
    for (qint64 id : ids) all.append(idsAsText ? QJsonValue(QString::number(id)) : QJsonValue(id));
    reply.insert(QStringLiteral("ids"), all);
    reply.insert(QStringLiteral("count"), static_cast<int>(ids.size()));
  }
  QJsonArray list;
  for (qint64 id : shown) {
    if (const Book* b = m_catalogue.book(id)) list.append(bookRow(*b));
  }
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

// ---- Books ----------------------------------------------------------------------------------

CatalogueService::Reply CatalogueService::bookDetail(const Params& p) const {
  const Book* b = m_catalogue.book(catalogueNumber(p, "id", 0));
  if (!b) return std::nullopt;
  qint64 length = 0;
  for (const Track& t : b->chapters) length += t.seconds;
  QJsonObject reply = catalogueEnvelope();
  const QJsonObject row = bookRow(*b);
  for (auto it = row.begin(); it != row.end(); ++it) reply.insert(it.key(), it.value());
  reply.insert(QStringLiteral("play"), b->play);
  reply.insert(QStringLiteral("download"), b->play / 4);
  reply.insert(QStringLiteral("cantDown"), 0);
  reply.insert(QStringLiteral("length"), length);
  reply.insert(QStringLiteral("isLike"), 0);
  reply.insert(QStringLiteral("extInfo"), QString());
  reply.insert(QStringLiteral("update"), b->update);
  reply.insert(QStringLiteral("commentMean"), QStringLiteral("4.5"));
  reply.insert(QStringLiteral("rewarded"), 1);
  reply.insert(QStringLiteral("refId"), 0);
  if (const Person* announcer = m_catalogue.person(b->announcer)) {
    reply.insert(QStringLiteral("users"), QJsonArray{personRow(*announcer, accountId(paramValue(p, "token")))});
  }
  return reply;
}

CatalogueService::Reply CatalogueService::bookResource(const Params& p) const {
  const Book* b = m_catalogue.book(catalogueNumber(p, "bookId", 0));
  if (!b) return std::nullopt;
  std::vector<const Track*> chapters;
  for (const Track& t : b->chapters) chapters.push_back(&t);
  if (catalogueNumber(p, "sortType", 0) != 0) std::reverse(chapters.begin(), chapters.end());
  const std::string token = paramValue(p, "token");
  QJsonArray list;
  const qint64 page = catalogueNumber(p, "pageNum", 1);  // from 1: page 0 holds nothing
  for (const Track* t : page < 1 ? std::vector<const Track*>() : cataloguePage(chapters, page, catalogueNumber(p, "pageSize", 50))) {
    list.append(chapterRow(*b, *t, token));
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::resourceDetail(const Params& p) const {
  const auto [book, chapter] = chapterById(catalogueNumber(p, "id", 0));
  if (!book) return std::nullopt;
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("text"), QStringLiteral("%1·%2：%3").arg(book->name, chapter->name, book->desc));
  return reply;
}

CatalogueService::Reply CatalogueService::booksByIds(const Params& p) const {
  QJsonArray list;
  for (qint64 id : catalogueIds(paramValue(p, "bookIds"))) {
    if (const Book* b = m_catalogue.book(id)) list.append(bookRow(*b));
  }
  if (list.isEmpty()) return std::nullopt;
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::bookSearch(const Params& p) const {
  const QString words = QString::fromStdString(paramValue(p, "keyWord"));
  std::vector<qint64> found;
  for (const Book& b : m_catalogue.books) {
    if (catalogueMatches(words, {b.name, b.author, personName(b.announcer), categoryName(b.category)})) found.push_back(b.id);
  }
  QJsonObject reply = pagedBooks(found, p, "pageNum", "pageSize", false);
  reply.remove(QStringLiteral("ids"));
  return reply;
}

CatalogueService::Reply CatalogueService::bookByTopic(const Params& p) const {
  const Topic* t = m_catalogue.topic(catalogueNumber(p, "topicId", 0));
  if (!t) return std::nullopt;
  QJsonObject reply = catalogueEnvelope();
  const QJsonObject row = topicRow(*t);
  for (auto it = row.begin(); it != row.end(); ++it) reply.insert(it.key(), it.value());
  reply.insert(QStringLiteral("likeCount"), static_cast<int>(t->id % 17 + 3));
  reply.insert(QStringLiteral("isLike"), 0);
  QJsonArray list;
  for (qint64 id : cataloguePage(t->books, catalogueNumber(p, "pageNum", 1), catalogueNumber(p, "pageSize", 20))) {
    list.append(bookRow(*m_catalogue.book(id)));
  }
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

CatalogueService::Reply CatalogueService::topicList(const Params& p) const {
  QJsonArray list;
  if (catalogueHas(p, "isTop")) {
    for (const Topic& t : m_catalogue.topics) {
      if (!t.top) continue;
      list.append(QJsonObject{{QStringLiteral("id"), t.id},
                              {QStringLiteral("name"), t.name},
                              {QStringLiteral("cover"), catalogueCover(QStringLiteral("topics"), t.id)},
                              {QStringLiteral("desc"), t.desc}});
    }
  } else {
    // The topic list: the themed topics (the editors' ranking topics 37 and 38 open from the
    // daily picks and the ranking page instead).
    std::vector<const Topic*> topics;
    for (const Topic& t : m_catalogue.topics) {
      if (t.id != 37 && t.id != 38) topics.push_back(&t);
    }
    for (const Topic* t : cataloguePage(topics, catalogueNumber(p, "p", 1), catalogueNumber(p, "size", 20))) {
      list.append(topicRow(*t));
    }
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::banners(const Params& p) const {
  const qint64 type = catalogueNumber(p, "type", 0);
  std::vector<Ref> refs;
  if (type == 12) refs = m_catalogue.homeBanners;
  else if (type == 16) refs = m_catalogue.vipBanners;
  else if (type == 17) refs = m_catalogue.memberBanners;
  else if (type == 14) {
    // A book category's page: its two most played books.
    const qint64 category = catalogueNumber(p, "id", 0);
    if (!m_catalogue.category(category)) return std::nullopt;
    for (qint64 id : cataloguePage(booksOfCategory(category), 1, 2)) refs.push_back({Ref::Kind::Book, id, QString(), 0});
  } else if (type == 15) {
    for (qint64 id : cataloguePage(m_catalogue.premiumPicks, 1, 2)) refs.push_back({Ref::Kind::Book, id, QString(), 0});
  } else {
    return std::nullopt;
  }
  QJsonArray list;
  int sort = 0;
  for (const Ref& r : refs) {
    QJsonObject row = entity(r, QStringLiteral("publishType"));
    static const std::map<Ref::Kind, QString> folders = {{Ref::Kind::Book, QStringLiteral("banners/books")},
                                                         {Ref::Kind::Programme, QStringLiteral("banners/programmes")},
                                                         {Ref::Kind::Collection, QStringLiteral("banners/collections")},
                                                         {Ref::Kind::Topic, QStringLiteral("topics")}};
    const auto folder = folders.find(r.kind);
    if (folder != folders.end()) row.insert(QStringLiteral("cover"), catalogueCover(folder->second, r.id));
    row.insert(QStringLiteral("sort"), r.sort != 0 ? r.sort : ++sort);
    list.append(row);
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::rankingsDir(const Params& p) const {
  const qint64 size = catalogueNumber(p, "pageSize", 8);
  QJsonArray list;
  for (const Ranking& r : m_catalogue.rankings) {
    QJsonArray books;
    for (qint64 id : cataloguePage(r.ranges.at(1), 1, size)) books.append(bookRow(*m_catalogue.book(id)));
    list.append(QJsonObject{{QStringLiteral("rankName"), r.name},
                            {QStringLiteral("name"), r.name},
                            {QStringLiteral("rankType"), r.type},
                            {QStringLiteral("bookList"), books}});
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::rankingItems(const Params& p) const {
  const qint64 type = catalogueNumber(p, "rankType", 0);
  const auto ranking = std::find_if(m_catalogue.rankings.begin(), m_catalogue.rankings.end(),
                                    [&](const Ranking& r) { return r.type == type; });
  if (ranking == m_catalogue.rankings.end()) return std::nullopt;
  const auto range = ranking->ranges.find(static_cast<int>(catalogueNumber(p, "rangeType", 1)));
  if (range == ranking->ranges.end()) return std::nullopt;
  QJsonArray list;
  for (qint64 id : cataloguePage(range->second, catalogueNumber(p, "PageNum", 1), catalogueNumber(p, "PageSize", 20))) {
    list.append(bookRow(*m_catalogue.book(id)));
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::dailyPicks(const Params& p) const {
  const qint64 type = catalogueNumber(p, "type", 0);
  if (type != 1 && type != 2) return std::nullopt;
  QJsonArray list;
  for (const Ref& r : type == 1 ? m_catalogue.dailyPicks : m_catalogue.homePictures) {
    QJsonObject row = entity(r, QStringLiteral("type"), QStringLiteral("reason"));
    if (type == 2) {
      // Pictures under the sections: wide ones.
      const QString folder = r.kind == Ref::Kind::Topic ? QStringLiteral("topics")
                             : r.kind == Ref::Kind::Collection ? QStringLiteral("banners/collections")
                             : r.kind == Ref::Kind::Programme ? QStringLiteral("banners/programmes")
                                                              : QStringLiteral("banners/books");
      row.insert(QStringLiteral("cover"), catalogueCover(folder, r.id));
    }
    list.append(row);
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::recommendTypes(const Params& p) const {
  const qint64 type = catalogueNumber(p, "type", 0);
  const qint64 typeId = catalogueNumber(p, "typeId", 0);
  const qint64 size = catalogueNumber(p, "size", 8);
  std::vector<Section> sections;
  const auto explicitList = std::find_if(m_catalogue.recommendLists.begin(), m_catalogue.recommendLists.end(),
                                         [&](const RecommendList& l) { return l.type == type && l.typeId == typeId; });
  const auto bookRefs = [](const std::vector<qint64>& ids) {
    std::vector<Ref> refs;
    for (qint64 id : ids) refs.push_back({Ref::Kind::Book, id, QString(), 0});
    return refs;
  };
  if (explicitList != m_catalogue.recommendLists.end()) {
    sections = explicitList->sections;
  } else if (type == 2 && m_catalogue.category(typeId)) {
    // A book category's recommend page: a section for each sub-category (or the category).
    int order = 0;
    std::vector<const Category*> subs;
    for (const Category& c : m_catalogue.categories) {
      if (c.parent == typeId) subs.push_back(&c);
    }
    if (subs.empty()) subs.push_back(m_catalogue.category(typeId));
    for (const Category* c : subs) {
      const std::vector<qint64> books = booksOfCategory(c->id);
      if (books.empty()) continue;
      sections.push_back({c->id, c->name, {Ref::Kind::Category, c->id, QString(), 0}, ++order, bookRefs(books), {}});
    }
  } else if (type == 7 && m_catalogue.category(typeId)) {
    const std::vector<qint64> books = booksOfCategory(typeId);
    if (!books.empty()) {
      sections.push_back({typeId, QStringLiteral("听友推荐"), {Ref::Kind::Category, typeId, QString(), 0}, 1, bookRefs(books), {}});
    }
  } else if (type == 8 && typeId == 6000) {
    int order = 0;
    for (const BookGroup& g : m_catalogue.paidCategories) {
      sections.push_back({g.id, g.name, {Ref::Kind::PaidCategory, g.id, QString(), 0}, ++order, bookRefs(g.books), {}});
    }
  } else {
    return std::nullopt;
  }
  QJsonArray list;
  for (const Section& s : sections) {
    const QJsonObject head = entity(s.head);
    QJsonArray items;
    for (const Ref& r : cataloguePage(s.items, 1, size)) items.append(entity(r));
    QJsonArray links;
    for (const Ref& r : s.links) links.append(entity(r, QStringLiteral("type"), QStringLiteral("reason")));
    list.append(QJsonObject{{QStringLiteral("url"), head.value(QStringLiteral("url"))},
                            {QStringLiteral("name"), s.name},
                            {QStringLiteral("type"), head.value(QStringLiteral("type"))},
                            {QStringLiteral("order"), s.order},
                            {QStringLiteral("list"), items},
                            {QStringLiteral("publishList"), links}});
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::categoryBooks(const Params& p) const {
  std::vector<qint64> ids;
  if (catalogueHasIds(p)) {
    // Later pages name their books; every one must be a book of the world.
    for (qint64 id : catalogueIds(paramValue(p, "ids"))) {
      if (!m_catalogue.book(id)) return std::nullopt;
    }
    return pagedBooks({}, p, "p", "dsize", true);
  }
  const qint64 typeId = catalogueNumber(p, "typeId", 0);
  if (catalogueNumber(p, "t", 0) == 1) {
    const auto org = std::find_if(m_catalogue.organisations.begin(), m_catalogue.organisations.end(),
                                  [&](const BookGroup& g) { return g.id == typeId; });
    if (org == m_catalogue.organisations.end()) return std::nullopt;
    ids = org->books;
  } else {
    if (!m_catalogue.category(typeId)) return std::nullopt;
    ids = booksOfCategory(typeId);
  }
  if (catalogueNumber(p, "sort", 1) == 3) {
    std::stable_sort(ids.begin(), ids.end(), [this](qint64 a, qint64 b) {
      return m_catalogue.book(a)->update > m_catalogue.book(b)->update;
    });
  }
  return pagedBooks(ids, p, "p", "dsize", true);
}

CatalogueService::Reply CatalogueService::bookTypes(const Params& p) const {
  const bool hasFid = catalogueHas(p, "fid");
  const qint64 id = catalogueNumber(p, hasFid ? "fid" : "sid", 0);
  const bool hasOpen = catalogueHas(p, "open");
  QJsonArray list;
  const auto children = [](const std::vector<Category>& all, qint64 parent) {
    std::vector<const Category*> out;
    for (const Category& c : all) {
      if (c.parent == parent) out.push_back(&c);
    }
    return out;
  };
  const auto bookCategory = [&](const Category& c, bool withSubs) {
    const std::vector<const Category*> subs = children(m_catalogue.categories, c.id);
    QJsonArray subList;
    if (withSubs) {
      for (const Category* s : subs) {
        subList.append(QJsonObject{{QStringLiteral("id"), s->id},
                                   {QStringLiteral("name"), s->name},
                                   {QStringLiteral("cover"), catalogueCover(QStringLiteral("categories"), s->id)},
                                   {QStringLiteral("type"), 0},
                                   {QStringLiteral("desc"), s->desc},
                                   {QStringLiteral("size"), 0},
                                   {QStringLiteral("subList"), QJsonArray()}});
      }
    }
    return QJsonObject{{QStringLiteral("id"), c.id},
                       {QStringLiteral("name"), c.name},
                       {QStringLiteral("cover"), catalogueCover(QStringLiteral("categories"), c.id)},
                       {QStringLiteral("type"), subs.empty() ? 1 : 0},
                       {QStringLiteral("desc"), c.desc},
                       {QStringLiteral("size"), subs.empty() ? 0 : std::min<int>(3, static_cast<int>(subs.size()))},
                       {QStringLiteral("subList"), subList}};
  };
  const auto groupCategory = [&](const BookGroup& g) {
    return QJsonObject{{QStringLiteral("id"), g.id},
                       {QStringLiteral("name"), g.name},
                       {QStringLiteral("cover"), catalogueCover(QStringLiteral("categories"), g.id)},
                       {QStringLiteral("type"), 0},
                       {QStringLiteral("desc"), g.desc},
                       {QStringLiteral("size"), 0},
                       {QStringLiteral("subList"), QJsonArray()}};
  };
  if (hasFid && id == 0) {
    for (const Category& c : m_catalogue.categories) {
      if (c.parent == 0) list.append(bookCategory(c, true));
    }
  } else if (id == 1000 && hasFid) {
    if (hasOpen) {
      // The programme categories as a group of the category page.
      for (const Category& top : m_catalogue.programmeCategories) {
        if (top.parent != 0) continue;
        QJsonArray subList;
        const auto subs = children(m_catalogue.programmeCategories, top.id);
        for (const Category* s : subs) {
          subList.append(QJsonObject{{QStringLiteral("pt"), kRouteRadioCategory},
                                     {QStringLiteral("id"), s->id},
                                     {QStringLiteral("name"), s->name},
                                     {QStringLiteral("cover"), catalogueCover(QStringLiteral("categories"), s->id)},
                                     {QStringLiteral("size"), 0}});
        }
        list.append(QJsonObject{{QStringLiteral("pt"), kRouteRadioCategory},
                                {QStringLiteral("id"), top.id},
                                {QStringLiteral("name"), top.name},
                                {QStringLiteral("cover"), catalogueCover(QStringLiteral("categories"), top.id)},
                                {QStringLiteral("size"), std::min<int>(4, static_cast<int>(subs.size()))},
                                {QStringLiteral("subList"), subList}});
      }
    } else {
      // The radio page's tiles: every programme category.
      for (const Category& c : m_catalogue.programmeCategories) {
        if (c.parent == 0) continue;
        list.append(QJsonObject{{QStringLiteral("id"), c.id},
                                {QStringLiteral("name"), c.name},
                                {QStringLiteral("cover"), catalogueCover(QStringLiteral("categories"), c.id)},
                                {QStringLiteral("type"), 1},
                                {QStringLiteral("desc"), c.desc},
                                {QStringLiteral("size"), static_cast<int>(programmesOfCategory(c.id).size())}});
      }
    }
  } else if (id == 6000 || m_catalogue.paidCategory(id)) {
    for (const BookGroup& g : m_catalogue.paidCategories) list.append(groupCategory(g));
  } else if (id == -6000) {
    for (const BookGroup& g : m_catalogue.vipCategories) list.append(groupCategory(g));
  } else if (const Category* c = m_catalogue.category(id)) {
    // One category with its sub-categories: the category itself, or the parent of a
    // sub-category.
    const Category* top = c->parent != 0 ? m_catalogue.category(c->parent) : c;
    list.append(bookCategory(*top, true));
  } else {
    return std::nullopt;
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::channels(const Params& p) const {
  const qint64 pt = catalogueNumber(p, "pt", 0);
  QJsonArray list;
  if (pt == 24) {
    for (const Channel& c : m_catalogue.channels) {
      list.append(QJsonObject{{QStringLiteral("pt"), c.type},
                              {QStringLiteral("url"), c.id != 0 ? QString::number(c.id) : QString()},
                              {QStringLiteral("name"), c.name},
                              {QStringLiteral("cover"), catalogueCover(QStringLiteral("channels"), c.type)},
                              {QStringLiteral("size"), 0},
                              {QStringLiteral("redPoint"), 0},
                              {QStringLiteral("subList"), QJsonArray()}});
    }
  } else if (pt == 25) {
    QJsonArray subList;
    for (const BookGroup& g : m_catalogue.organisations) {
      subList.append(QJsonObject{{QStringLiteral("pt"), 26},
                                 {QStringLiteral("url"), QString::number(g.id)},
                                 {QStringLiteral("name"), g.name},
                                 {QStringLiteral("cover"), catalogueCover(QStringLiteral("categories"), g.id)},
                                 {QStringLiteral("size"), 0}});
    }
    list.append(QJsonObject{{QStringLiteral("pt"), 25},
                            {QStringLiteral("url"), QString()},
                            {QStringLiteral("name"), QStringLiteral("机构专区")},
                            {QStringLiteral("size"), subList.size()},
                            {QStringLiteral("subList"), subList}});
  } else {
    return std::nullopt;
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::premiumPicks(const Params& p) const {
  if (catalogueHasIds(p)) {
    for (qint64 id : catalogueIds(paramValue(p, "ids"))) {
      if (!m_catalogue.book(id)) return std::nullopt;
    }
  }
  QJsonObject reply = pagedBooks(m_catalogue.premiumPicks, p, "p", "dsize", false);
  reply.remove(QStringLiteral("count"));
  return reply;
}

CatalogueService::Reply CatalogueService::vipBooks(const Params& p) const {
  const qint64 type = catalogueNumber(p, "type", 0);
  const qint64 typeId = catalogueNumber(p, "typeId", 0);
  const std::vector<BookGroup>& groups = typeId == 0 ? m_catalogue.vipLists : m_catalogue.vipCategories;
  const qint64 key = typeId == 0 ? type : typeId;
  const auto group = std::find_if(groups.begin(), groups.end(), [&](const BookGroup& g) { return g.id == key; });
  if (group == groups.end()) return std::nullopt;
  QJsonObject reply = pagedBooks(group->books, p, "p", "size", false);
  reply.remove(QStringLiteral("count"));
  if (catalogueNumber(p, "returnIds", 0) == 0) reply.remove(QStringLiteral("ids"));
  return reply;
}

CatalogueService::Reply CatalogueService::related(const Params& p) const {
  const qint64 id = catalogueNumber(p, "id", 0);
  const qint64 size = catalogueNumber(p, "size", 6);
  QJsonArray list;
  if (catalogueNumber(p, "type", 0) == 0) {
    const Book* b = m_catalogue.book(id);
    if (!b) return std::nullopt;
    std::vector<const Book*> order;
    for (const Book& o : m_catalogue.books) {
      if (o.id != id && o.category == b->category) order.push_back(&o);
    }
    for (const Book& o : m_catalogue.books) {
      if (o.id != id && o.category != b->category && o.announcer == b->announcer) order.push_back(&o);
    }
    for (const Book* o : cataloguePage(order, 1, size)) list.append(bookRow(*o));
  } else {
    const Programme* pr = m_catalogue.programme(id);
    if (!pr) return std::nullopt;
    std::vector<const Programme*> order;
    for (const Programme& o : m_catalogue.programmes) {
      if (o.id != id && (o.category == pr->category || o.announcer == pr->announcer)) order.push_back(&o);
    }
    for (const Programme* o : cataloguePage(order, 1, size)) list.append(programmeRow(*o));
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::keywords() const {
  QJsonArray list;
  for (const QString& word : m_catalogue.keywords) list.append(QJsonObject{{QStringLiteral("keywordName"), word}});
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::businessAdverts() const {
  QJsonArray list;
  for (const auto& [head, items] : m_catalogue.business) {
    QJsonObject section = entity(head, QStringLiteral("publishType"));
    section.insert(QStringLiteral("desc"), head.reason);
    QJsonArray rows;
    for (const Ref& r : items) rows.append(entity(r, QStringLiteral("publishType")));
    section.insert(QStringLiteral("list"), rows);
    list.append(section);
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::collectedBooks(const Params& p) const {
  const Person* user = account(paramValue(p, "token"));
  if (!user) return std::nullopt;
  // The books of the account's own collections, numbered as the collections list them.
  QJsonArray list;
  for (const Collection& c : m_catalogue.collections) {
    if (c.owner != user->id) continue;
    for (size_t i = 0; i < c.items.size(); ++i) {
      if (c.items[i].kind != Ref::Kind::Book) continue;
      const qint64 collectionId = c.id * 100 + static_cast<qint64>(i);
      QJsonObject row = bookRow(*m_catalogue.book(c.items[i].id));
      row.insert(QStringLiteral("entityType"), 3);
      row.insert(QStringLiteral("folderId"), c.id);
      row.insert(QStringLiteral("collectionId"), collectionId);
      row.insert(QStringLiteral("collectTime"), catalogueMillis(QStringLiteral("2026-12-01")) + collectionId);
      list.append(row);
    }
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::recentListens(const Params& p) const {
  const qint64 userId = catalogueNumber(p, "userId", 0);
  if (!m_catalogue.person(userId)) return std::nullopt;
  QJsonArray list;
  for (const Programme& pr : m_catalogue.programmes) {
    if (pr.announcer == userId) {
      list.append(QJsonObject{{QStringLiteral("entityType"), 2},
                              {QStringLiteral("id"), pr.id},
                              {QStringLiteral("entityId"), pr.id},
                              {QStringLiteral("nickName"), personName(pr.announcer)},
                              {QStringLiteral("name"), pr.name},
                              {QStringLiteral("cover"), catalogueCover(QStringLiteral("programmes"), pr.id)}});
    }
  }
  for (const Book& b : m_catalogue.books) {
    if (b.announcer == userId) {
      // Recent listens carry the player's entity codes: 4 a book.
      const QJsonObject row = bookRow(b);
      list.append(QJsonObject{{QStringLiteral("entityType"), 4},
                              {QStringLiteral("id"), b.id},
                              {QStringLiteral("entityId"), b.id},
                              {QStringLiteral("announcer"), personName(b.announcer)},
                              {QStringLiteral("payType"), row.value(QLatin1String("payType"))},
                              {QStringLiteral("strategy"), row.value(QLatin1String("strategy"))},
                              {QStringLiteral("name"), b.name},
                              {QStringLiteral("cover"), catalogueCover(QStringLiteral("books"), b.id)}});
    }
  }
  return catalogueList(list);
}

// ---- Programmes and announcers -------------------------------------------------------------

CatalogueService::Reply CatalogueService::programmeDetail(const Params& p) const {
  const Programme* pr = m_catalogue.programme(catalogueNumber(p, "id", 0));
  if (!pr) return std::nullopt;
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("ablumn"), programmeRow(*pr));
  if (const Person* announcer = m_catalogue.person(pr->announcer)) {
    reply.insert(QStringLiteral("user"), personRow(*announcer, accountId(paramValue(p, "token"))));
  }
  return reply;
}

CatalogueService::Reply CatalogueService::programmeAudios(const Params& p) const {
  const Programme* pr = m_catalogue.programme(catalogueNumber(p, "ablumnId", 0));
  if (!pr) return std::nullopt;
  std::vector<const Track*> audios;
  for (const Track& t : pr->audios) audios.push_back(&t);
  if (catalogueNumber(p, "sortType", 0) != 0) std::reverse(audios.begin(), audios.end());
  QJsonArray list;
  for (const Track* t : audios) list.append(audioRow(*pr, *t));
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::recommendProgrammes(const Params& p) const {
  // A category the catalogue does not hold has no programmes.
  const qint64 typeId = catalogueNumber(p, "typeId", 0);
  std::vector<const Programme*> programmes = programmesOfCategory(typeId);
  if (catalogueNumber(p, "type", 1) == 2) {
    std::stable_sort(programmes.begin(), programmes.end(),
                     [](const Programme* a, const Programme* b) { return a->update > b->update; });
  } else {
    std::stable_sort(programmes.begin(), programmes.end(), [](const Programme* a, const Programme* b) { return a->play > b->play; });
  }
  QJsonArray list;
  const auto shown = catalogueAfter(programmes, catalogueNumber(p, "referId", 0), catalogueNumber(p, "size", 20),
                                    [](const Programme* pr) { return pr->id; });
  for (const Programme* pr : shown) list.append(programmeRow(*pr));
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::announcerWorks(const Params& p, bool books) const {
  const qint64 userId = catalogueNumber(p, "userId", 0);
  const Person* person = m_catalogue.person(userId);
  if (!person || !person->announcer) return std::nullopt;
  QJsonArray list;
  if (books) {
    for (const Book& b : m_catalogue.books) {
      if (b.announcer != userId) continue;
      // A person's published books name their id and title as the published-book list reads them.
      QJsonObject row = bookRow(b);
      row.insert(QStringLiteral("bookId"), b.id);
      row.insert(QStringLiteral("bookName"), b.name);
      list.append(row);
    }
  } else {
    for (const Programme& pr : m_catalogue.programmes) {
      if (pr.announcer == userId) list.append(programmeRow(pr));
    }
  }
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("size"), list.size());
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

CatalogueService::Reply CatalogueService::recommendAnnouncers(const Params& p) const {
  // A category the catalogue does not hold has no announcers.
  const qint64 typeId = catalogueNumber(p, "typeId", 0);
  std::vector<const Person*> people;
  for (const Programme* pr : programmesOfCategory(typeId)) {
    const Person* person = m_catalogue.person(pr->announcer);
    if (std::find(people.begin(), people.end(), person) == people.end()) people.push_back(person);
  }
  const auto fans = [this](const Person* p) { return m_fanCount ? m_fanCount(p->id) : p->followers; };
  std::stable_sort(people.begin(), people.end(), [&](const Person* a, const Person* b) { return fans(a) > fans(b); });
  QJsonArray list;
  const qint64 viewer = accountId(paramValue(p, "token"));
  for (const Person* person : cataloguePage(people, 1, catalogueNumber(p, "size", 10))) list.append(personRow(*person, viewer));
  return catalogueList(list);
}

// ---- Search ---------------------------------------------------------------------------------

CatalogueService::Reply CatalogueService::searchProgrammes(const Params& p) const {
  const QString words = QString::fromStdString(paramValue(p, "keyWord"));
  std::vector<const Programme*> found;
  for (const Programme& pr : m_catalogue.programmes) {
    if (catalogueMatches(words, {pr.name, personName(pr.announcer), categoryName(pr.category)})) found.push_back(&pr);
  }
  return catalogueFound(found, p, [this](const Programme& pr) { return programmeRow(pr); });
}

CatalogueService::Reply CatalogueService::searchAnnouncers(const Params& p) const {
  const QString words = QString::fromStdString(paramValue(p, "keyWord"));
  // An announcer is found by the name, or by the names of what the announcer reads.
  std::vector<const Person*> found;
  for (const Person& person : m_catalogue.people) {
    if (!person.announcer) continue;
    QStringList texts{person.name};
    for (const Book& b : m_catalogue.books) {
      if (b.announcer == person.id) texts << b.name;
    }
    for (const Programme& pr : m_catalogue.programmes) {
      if (pr.announcer == person.id) texts << pr.name;
    }
    if (catalogueMatches(words, texts)) found.push_back(&person);
  }
  const qint64 viewer = accountId(paramValue(p, "token"));
  return catalogueFound(found, p, [this, viewer](const Person& person) { return personRow(person, viewer); });
}

CatalogueService::Reply CatalogueService::searchCollections(const Params& p) const {
  const QString words = QString::fromStdString(paramValue(p, "keyWord"));
  std::vector<const Collection*> found;
  for (const Collection& c : m_catalogue.collections) {
    if (!c.byDefault && catalogueMatches(words, {c.name, personName(c.owner)})) found.push_back(&c);
  }
  return catalogueFound(found, p, [this](const Collection& c) { return collectionRow(c); });
}

// ---- Listen collections ---------------------------------------------------------------------

CatalogueService::Reply CatalogueService::recommendCollections(const Params& p) const {
  std::vector<const Collection*> all;
  for (const Collection& c : m_catalogue.collections) {
    if (!c.byDefault) all.push_back(&c);
  }
  if (catalogueNumber(p, "type", 1) == 3) {
    std::stable_sort(all.begin(), all.end(), [](const Collection* a, const Collection* b) { return a->collects > b->collects; });
  }
  const qint64 referId = paramValue(p, "opType") == "H" ? 0 : catalogueNumber(p, "referId", 0);
  QJsonArray list;
  for (const Collection* c : catalogueAfter(all, referId, catalogueNumber(p, "size", 20), [](const Collection* c) { return c->id; })) {
    list.append(collectionRow(*c));
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::collectionDetail(const Params& p) const {
  const Collection* c = m_catalogue.collection(catalogueNumber(p, "folderId", 0));
  if (!c) return std::nullopt;
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("data"), collectionRow(*c));
  return reply;
}

CatalogueService::Reply CatalogueService::collectionEntities(const Params& p) const {
  const Collection* c = m_catalogue.collection(catalogueNumber(p, "folderId", 0));
  if (!c) return std::nullopt;
  std::vector<QJsonObject> rows;
  qint64 n = 0;
  for (const Ref& r : c->items) {
    const qint64 collectionId = c->id * 100 + n++;
    QJsonObject row;
    if (r.kind == Ref::Kind::Book) {
      const Book* b = m_catalogue.book(r.id);
      const QJsonObject book = bookRow(*b);
      row = QJsonObject{{QStringLiteral("entityType"), 3},
                        {QStringLiteral("name"), b->name},
                        {QStringLiteral("description"), b->desc},
                        {QStringLiteral("author"), b->author},
                        {QStringLiteral("announcer"), personName(b->announcer)},
                        {QStringLiteral("cover"), book.value(QStringLiteral("cover"))},
                        {QStringLiteral("hot"), b->play},
                        {QStringLiteral("sections"), static_cast<int>(b->chapters.size())},
                        {QStringLiteral("payType"), book.value(QStringLiteral("payType"))},
                        {QStringLiteral("strategy"), book.value(QStringLiteral("strategy"))}};
    } else {
      const Programme* pr = m_catalogue.programme(r.id);
      const QString announcer = personName(pr->announcer);
      row = QJsonObject{{QStringLiteral("entityType"), 2},
                        {QStringLiteral("name"), pr->name},
                        {QStringLiteral("description"), pr->desc},
                        {QStringLiteral("author"), announcer},
                        {QStringLiteral("announcer"), announcer},
                        {QStringLiteral("cover"), catalogueCover(QStringLiteral("programmes"), pr->id)},
                        {QStringLiteral("hot"), pr->play},
                        {QStringLiteral("sections"), static_cast<int>(pr->audios.size())}};
    }
    row.insert(QStringLiteral("collectionId"), collectionId);
    row.insert(QStringLiteral("entityId"), r.id);
    row.insert(QStringLiteral("commentCount"), commentCount(r.kind == Ref::Kind::Book ? 4 : 2, r.id));
    row.insert(QStringLiteral("collectTime"), catalogueMillis(QStringLiteral("2026-12-01")) + collectionId);
    row.insert(QStringLiteral("updateState"), 0);
    rows.push_back(row);
  }
  const qint64 referId = paramValue(p, "opType") == "H" ? 0 : catalogueNumber(p, "referId", 0);
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("list"), catalogueArray(catalogueAfter(rows, referId, catalogueNumber(p, "pageSize", 20), [](const QJsonObject& row) {
                 return row.value(QStringLiteral("collectionId")).toInteger();
               })));
  return reply;
}

CatalogueService::Reply CatalogueService::ownCollections(const Params& p) const {
  const bool collected = paramValue(p, "__action") == "getCollectionFolders";
  const Person* user = catalogueHas(p, "userId") && catalogueNumber(p, "userId", 0) > 0
                           ? m_catalogue.person(catalogueNumber(p, "userId", 0))
                           : account(paramValue(p, "token"));
  if (!user) return std::nullopt;
  QJsonArray list;
  qint64 n = 0;
  for (const Collection& c : m_catalogue.collections) {
    const bool mine = collected ? std::find(user->collected.begin(), user->collected.end(), c.id) != user->collected.end()
                                : c.owner == user->id;
    if (!mine) continue;
    QJsonObject row = collectionRow(c);
    if (collected) row.insert(QStringLiteral("collectionId"), user->id * 100 + ++n);
    list.append(row);
  }
  return catalogueList(list);
}

CatalogueService::Reply CatalogueService::collectionsOfEntity(const Params& p) const {
  const qint64 id = catalogueNumber(p, "entityId", 0);
  const Ref::Kind kind = catalogueNumber(p, "entityType", 1) == 2 ? Ref::Kind::Programme : Ref::Kind::Book;
  if (kind == Ref::Kind::Book ? !m_catalogue.book(id) : !m_catalogue.programme(id)) return std::nullopt;
  QJsonArray list;
  for (const Collection& c : m_catalogue.collections) {
    const bool holds = std::any_of(c.items.begin(), c.items.end(), [&](const Ref& r) { return r.kind == kind && r.id == id; });
    if (holds && list.size() < catalogueNumber(p, "size", 20)) list.append(collectionRow(c));
  }
  return catalogueList(list);
}

// ---- Prices and purchases -------------------------------------------------------------------

CatalogueService::Reply CatalogueService::price(const Params& p) const {
  const Book* b = m_catalogue.book(catalogueNumber(p, "entityId", 0));
  if (!b) return std::nullopt;
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("entityType"), 1);
  reply.insert(QStringLiteral("entityId"), b->id);
  reply.insert(QStringLiteral("sections"), static_cast<int>(b->chapters.size()));
  if (b->pay == Pay::Free) {
    reply.insert(QStringLiteral("payType"), 0);
    reply.insert(QStringLiteral("price"), 0);
    reply.insert(QStringLiteral("frees"), QStringLiteral("all"));
    return reply;
  }
  reply.insert(QStringLiteral("payType"), 2);
  reply.insert(QStringLiteral("price"), b->price);
  reply.insert(QStringLiteral("frees"), b->frees);
  const QString buys = rangeText(bought(paramValue(p, "token"), b->id));
  if (!buys.isEmpty()) reply.insert(QStringLiteral("buys"), buys);
  if (b->discount > 0) {
    reply.insert(QStringLiteral("discounts"),
                 QJsonArray{QJsonObject{{QStringLiteral("id"), kCatalogueDefaultDiscountId},
                                        {QStringLiteral("type"), 1},
                                        {QStringLiteral("name"), QStringLiteral("开通会员享%1折购买").arg(b->discount * 10)},
                                        {QStringLiteral("value"), QString::number(b->discount)}}});
  }
  return reply;
}

CatalogueService::Reply CatalogueService::order(const Params& p) {
  const qint64 type = catalogueNumber(p, "type", 0);
  const Book* b = m_catalogue.book(catalogueNumber(p, "id", 0));
  if (!b || (type != 26 && type != 27)) return std::nullopt;  // recharges and others: the fixtures
  const std::string token = paramValue(p, "token");
  if (!account(token)) return catalogueEnvelope(1, QStringLiteral("请先登录"));
  if (b->pay == Pay::Free) return catalogueEnvelope(4, QStringLiteral("商品已下线"));
  if (type == 26) return catalogueEnvelope(4, QStringLiteral("本书按章节购买，请重新选择"));
  const std::vector<int> sections = rangeIndexes(QString::fromStdString(paramValue(p, "items")));
  const std::vector<int> mine = bought(token, b->id);
  if (sections.empty()) return catalogueEnvelope(4, QStringLiteral("请选择购买的章节"));
  for (int s : sections) {
    if (s < 1 || s > static_cast<int>(b->chapters.size()) || b->chapters[static_cast<size_t>(s - 1)].free ||
        std::find(mine.begin(), mine.end(), s) != mine.end()) {
      return catalogueEnvelope(4, QStringLiteral("价格已变动，请重新购买"));
    }
  }
  // The full price, or the members' price where the book has a discount.
  const qint64 full = static_cast<qint64>(b->price) * static_cast<qint64>(sections.size());
  const qint64 reduced = b->discount > 0 ? static_cast<qint64>(std::floor(full * b->discount + 1e-6)) : full;
  const qint64 total = catalogueNumber(p, "totalFee", -1);
  if (total != full && total != reduced) return catalogueEnvelope(4, QStringLiteral("价格已变动，请重新购买"));
  std::lock_guard lock(m_mutex);
  const std::string number = QStringLiteral("S%1%2").arg(b->id).arg(m_nextOrder++, 6, 10, QLatin1Char('0')).toStdString();
  m_orders[number] = {token, b->id, sections, total, false};
  m_outOrders[paramValue(p, "outOrderNo")] = number;
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("orderNo"), QString::fromStdString(number)}});
  return reply;
}

CatalogueService::Reply CatalogueService::coinPay(const Params& p) {
  std::unique_lock lock(m_mutex);
  std::string number = paramValue(p, "orderNo");
  if (number.empty()) {
    const auto out = m_outOrders.find(paramValue(p, "outOrderNo"));
    if (out != m_outOrders.end()) number = out->second;
  }
  const auto it = m_orders.find(number);
  if (it == m_orders.end()) return std::nullopt;  // not an order of the catalogue's books
  Order& order = it->second;
  if (order.paid) return catalogueEnvelope(4, QStringLiteral("订单已支付"));
  order.paid = true;
  const Order taken = order;
  lock.unlock();
  // Tickets pay first, the coins the rest.
  const Book* b = m_catalogue.book(taken.book);
  const QString chapters = taken.sections.size() == 1 ? QStringLiteral("第%1章").arg(taken.sections.front())
                                                      : QStringLiteral("%1章").arg(taken.sections.size());
  const QString remark = QStringLiteral("购买《%1》%2").arg(b ? b->name : QString(), chapters);
  if (!m_ledger.pay(taken.token, taken.total, true, b ? b->name : QString(), remark)) {
    lock.lock();
    m_orders[number].paid = false;
    return catalogueEnvelope(5, QStringLiteral("墨鲸币余额不足"));
  }
  lock.lock();
  std::set<int>& mine = m_bought[taken.token][taken.book];
  mine.insert(taken.sections.begin(), taken.sections.end());
  lock.unlock();
  const Ledger::Balance left = m_ledger.balance(taken.token);
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("coin"), static_cast<double>(left.coinTenths) / 10.0},
                                                   {QStringLiteral("ticketBalance"), left.tickets}});
  return reply;
}

CatalogueService::Reply CatalogueService::paidZoneBooks(const Params& p) const {
  if (catalogueHasIds(p)) {
    for (qint64 id : catalogueIds(paramValue(p, "ids"))) {
      if (!m_catalogue.book(id)) return std::nullopt;
    }
    return pagedBooks({}, p, "p", "s", true);
  }
  const BookGroup* g = m_catalogue.paidCategory(catalogueNumber(p, "tId", 0));
  if (!g) return std::nullopt;
  return pagedBooks(g->books, p, "p", "s", true);
}

CatalogueService::Reply CatalogueService::boughtBooks(const Params& p) const {
  const std::string token = paramValue(p, "token");
  if (!account(token)) return std::nullopt;
  std::vector<qint64> books;
  {
    std::lock_guard lock(m_mutex);
    const auto user = m_bought.find(token);
    if (user != m_bought.end()) {
      for (const auto& [id, sections] : user->second) {
        if (!sections.empty()) books.push_back(id);
      }
    }
  }
  QJsonArray list;
  for (qint64 id : cataloguePage(books, catalogueNumber(p, "p", 1), 20)) {
    QJsonObject row = bookRow(*m_catalogue.book(id));
    row.insert(QStringLiteral("buyTime"), worldDateText(worldNow()));
    list.append(row);
  }
  QJsonObject reply = catalogueEnvelope();
  reply.insert(QStringLiteral("count"), static_cast<int>(books.size()));
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

CatalogueService::Reply CatalogueService::sectionPaths(const Params& p) const {
  const Book* b = m_catalogue.book(catalogueNumber(p, "entityId", 0));
  if (!b) return std::nullopt;
  const std::string token = paramValue(p, "token");
  const Person* user = account(token);
  QJsonArray list;
  for (qint64 id : catalogueIds(paramValue(p, "sections"))) {
    const auto chapter = std::find_if(b->chapters.begin(), b->chapters.end(), [&](const Track& t) { return t.id == id; });
    if (chapter == b->chapters.end()) continue;
    if (!playable(*b, *chapter, token)) {
      if (b->pay == Pay::Vip && !(user && (user->vip || m_ledger.isMember(token))))
        return catalogueEnvelope(6, QStringLiteral("会员专享章节"));
      return catalogueEnvelope(2, QStringLiteral("章节未购买"));
    }
    list.append(QJsonObject{{QStringLiteral("id"), chapter->id},
                            {QStringLiteral("section"), chapter->section},
                            {QStringLiteral("path"), QString(kCatalogueFiles + chapterAudioPath(b->id, chapter->id))},
                            {QStringLiteral("type"), 1},
                            {QStringLiteral("attach"), QString()}});
  }
  return catalogueList(list);
}

}  // namespace zqs
