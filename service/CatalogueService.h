#pragma once
// The catalogue's reads, answered from the demo catalogue (service/demo/catalogue.json):
// book and programme details, chapter pages and their addresses, prices, orders and coin
// payments, search, categories, rankings, topics, recommendation sections, banners and
// daily picks, the VIP and paid zones, premium picks, listen collections. Every list is
// built from the records it names, so a list and the detail it opens always agree, and
// counts ("5本书", "共8章节") are the lengths of the lists they stand for.
//
// Sizes of the chapter files are those of the generated files in the served files folder
// (read once at start); lengths are the catalogue's seconds, which the build encoded.
//
// State of the world, kept in memory (and across runs by the service's journal,
// WorldStore.h): the chapters each account bought (order, then coin payment) and the
// exchanges of points (CataloguePoints.cpp). The coins, tickets and
// points themselves, and the records of what changed them, are the run's account book
// (Ledger.h), where the catalogue's demo accounts are opened with their starting balances.
//
// A request the catalogue does not answer (another action, an id it does not hold) is left
// to the fixtures: answer() gives nothing.
#include "DemoCatalogue.h"
#include "Ledger.h"
#include "Signature.h"

#include <QJsonArray>
#include <QJsonObject>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

namespace zqs {

class CatalogueService {
 public:
  // `ledger` outlives the service.
  CatalogueService(demo::Catalogue catalogue, const std::filesystem::path& files, Ledger& ledger);

  // The reply (JSON text with "${BASE_URL}" in addresses) to /zzharu/<service>/<action>.action
  // with `params`, or nothing when the catalogue does not answer it.
  std::optional<std::string> answer(const std::string& service, const std::string& action, const Params& params);

  // The size of a generated file, 0 when it is missing.
  qint64 fileSize(const QString& relativePath) const;

  // With the demo community: the comment count of an entity (type 4 book, 2 programme,
  // 7 collection) and the fan count of a person, which the rows show instead of the
  // catalogue's own figures. Called from any of the service's threads.
  void setCommunityCounts(std::function<int(int, qint64)> comments, std::function<int(qint64)> fans);
  // With the demo community: whether one person follows another, which the announcer of a
  // book or programme and the announcer lists show to the account that asks.
  void setCommunityFollows(std::function<bool(qint64 who, qint64 whom)> follows);

  // What answering the action does to the run's state (WorldStore.h).
  ActionKind kind(const std::string& service, const std::string& action) const;

  // The id of the demo account a token belongs to; 0 for a token of no account.
  qint64 accountId(const std::string& token) const;
  // The name of book `id` (or of programme `id`), empty when the catalogue has none.
  QString entityName(bool programme, qint64 id) const;

  // The addresses of the mobile web site's pages the catalogue holds ("webPages"), and the
  // page at one of them as HTML (the tile's picture, the title and the paragraphs, in the
  // style of the site's other pages), or nothing for another address.
  std::vector<std::string> webPagePaths() const;
  std::optional<std::string> webPage(const std::string& path) const;

 private:
  struct Order {
    std::string token;
    qint64 book = 0;
    std::vector<int> sections;
    qint64 total = 0;  // fen
    bool paid = false;
  };

  using Reply = std::optional<QJsonObject>;
  // An action's answer, and whether it may change the run's state (a write).
  struct Handler {
    template <typename F>
    Handler(F f, bool writes = false) : run(std::move(f)), writes(writes) {}
    std::function<Reply(const Params&)> run;
    bool writes;
  };

  // Records as the replies show them.
  QJsonObject bookRow(const demo::Book& book) const;
  QJsonObject bookEntity(const demo::Book& book) const;
  QJsonObject programmeRow(const demo::Programme& programme) const;
  // `viewer`: the account asking (0 for none), whose follow the row shows.
  QJsonObject personRow(const demo::Person& person, qint64 viewer = 0) const;
  QJsonObject topicRow(const demo::Topic& topic) const;
  QJsonObject collectionRow(const demo::Collection& collection) const;
  QJsonObject chapterRow(const demo::Book& book, const demo::Track& chapter, const std::string& token) const;
  QJsonObject audioRow(const demo::Programme& programme, const demo::Track& audio) const;
  // The entity the router opens for a reference: {"url","name","cover","type"} with the
  // keys `typeKey` and `descKey` as the reply names them.
  QJsonObject entity(const demo::Ref& ref, const QString& typeKey = QStringLiteral("type"),
                     const QString& descKey = QStringLiteral("desc")) const;
  QString refName(const demo::Ref& ref) const;
  QString categoryName(qint64 id) const;
  QString personName(qint64 id) const;
  int commentCount(int entityType, qint64 id) const;

  // Lists paged by id: the first page carries the ids of the whole list.
  QJsonObject pagedBooks(const std::vector<qint64>& ids, const Params& params, const char* pageKey,
                         const char* sizeKey, bool idsAsText) const;
  std::vector<qint64> booksOfCategory(qint64 category) const;
  std::vector<const demo::Programme*> programmesOfCategory(qint64 category) const;
  std::vector<int> bought(const std::string& token, qint64 bookId) const;
  bool playable(const demo::Book& book, const demo::Track& chapter, const std::string& token) const;
  const demo::Person* account(const std::string& token) const;
  std::pair<const demo::Book*, const demo::Track*> chapterById(qint64 id) const;

  // One function per action.
  Reply bookDetail(const Params& p) const;
  Reply bookResource(const Params& p) const;
  Reply resourceDetail(const Params& p) const;
  Reply booksByIds(const Params& p) const;
  Reply bookSearch(const Params& p) const;
  Reply bookByTopic(const Params& p) const;
  Reply topicList(const Params& p) const;
  Reply banners(const Params& p) const;
  Reply rankingsDir(const Params& p) const;
  Reply rankingItems(const Params& p) const;
  Reply dailyPicks(const Params& p) const;
  Reply recommendTypes(const Params& p) const;
  Reply categoryBooks(const Params& p) const;
  Reply bookTypes(const Params& p) const;
  Reply channels(const Params& p) const;
  Reply premiumPicks(const Params& p) const;
  Reply vipBooks(const Params& p) const;
  Reply related(const Params& p) const;
  Reply keywords() const;
  Reply businessAdverts() const;
  Reply collectedBooks(const Params& p) const;
  Reply programmeDetail(const Params& p) const;
  Reply programmeAudios(const Params& p) const;
  Reply recommendProgrammes(const Params& p) const;
  // An announcer's programmes, or books.
  Reply announcerWorks(const Params& p, bool books) const;
  Reply recommendAnnouncers(const Params& p) const;
  Reply recentListens(const Params& p) const;
  Reply searchProgrammes(const Params& p) const;
  Reply searchAnnouncers(const Params& p) const;
  Reply searchCollections(const Params& p) const;
  Reply recommendCollections(const Params& p) const;
  Reply collectionDetail(const Params& p) const;
  Reply collectionEntities(const Params& p) const;
  Reply ownCollections(const Params& p) const;
  Reply collectionsOfEntity(const Params& p) const;
  Reply price(const Params& p) const;
  Reply order(const Params& p);
  Reply coinPay(const Params& p);
  Reply paidZoneBooks(const Params& p) const;
  Reply boughtBooks(const Params& p) const;
  Reply sectionPaths(const Params& p) const;
  // Points of the demo accounts: the goods, an exchange, the redeem records, the balance.
  Reply pointGoods(const Params& p) const;
  Reply pointSwap(const Params& p);
  Reply pointRecords(const Params& p) const;
  Reply extraInfo(const Params& p) const;

  demo::Catalogue m_catalogue;
  Ledger& m_ledger;
  std::map<QString, qint64> m_sizes;  // generated file → bytes
  std::map<std::string, Handler> m_handlers;  // "<service>/<action>" → its reply
  std::function<int(int, qint64)> m_commentCount;  // the community's counts, when it is loaded
  std::function<int(qint64)> m_fanCount;
  std::function<bool(qint64, qint64)> m_follows;

  mutable std::mutex m_mutex;  // the run's state below
  std::map<std::string, std::map<qint64, std::set<int>>> m_bought;  // token → book → sections
  std::map<std::string, Order> m_orders;      // order number → order
  std::map<std::string, std::string> m_outOrders;  // the app's order number → the order's
  struct Redeemed {
    qint64 id = 0;
    QString name;
    qint64 point = 0;
    qint64 time = 0;  // ms since 1970
  };
  struct PointsAccount {
    std::vector<Redeemed> redeemed;  // oldest first
    std::set<std::string> requests;  // "reqId"s already answered
  };
  std::map<std::string, PointsAccount> m_points;  // token → its points
  qint64 m_nextOrder = 1;
};

}  // namespace zqs
