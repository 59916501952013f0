#pragma once
// The demo world of the local service, read from service/demo/catalogue.json: books with
// their chapters, programmes with their audios, announcers and listeners, categories,
// topics, listen collections, rankings, the recommendation sections and the pages that
// show them. The service answers the catalogue's reads from it (CatalogueService.h) and
// the build draws its covers and encodes its audio from it (make_demo_files.cpp); both
// name the generated files through the functions below, so they always agree.
//
// Everything a list shows is derived from the records here: a list names its books by
// id, and the service builds every row from the book itself.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace zqs::demo {

// One chapter of a book or one audio of a programme.
struct Track {
  qint64 id = 0;
  int section = 0;  // 1-based position
  QString name;
  int seconds = 0;  // the length of the generated file
  int voice = 0;    // which tone sequence the file plays (0 to 3)
  bool free = true;
};

enum class Pay { Free, Chapter, Vip };

// What books and programmes have alike: a name, the announcer who reads it, a category,
// how often it was played, when it last changed and a blurb.
struct Work {
  qint64 id = 0;
  QString name;
  qint64 announcer = 0;
  qint64 category = 0;
  int play = 0;
  QString update;  // yyyy-MM-dd
  QString desc;
};

struct Book : Work {
  QString author;
  int state = 1;  // 1 still updated, 2 finished
  int sort = 0;   // 0 chapters oldest first, 1 newest first
  Pay pay = Pay::Free;
  int price = 0;  // fen per chapter
  QString frees;  // free chapters as range text ("1-3"); empty: all free
  double discount = 0;  // the members' price factor; 0: none
  std::vector<Track> chapters;
};

struct Programme : Work {
  std::vector<Track> audios;
};

// An announcer, a listener or a demo account.
struct Person {
  qint64 id = 0;
  QString name;
  QString desc;
  int followers = 0;
  bool announcer = false;
  QString account;  // demo accounts only
  QString token;
  double coins = 0;
  qint64 tickets = 0;  // fen
  bool vip = false;
  std::vector<qint64> collected;  // other people's listen collections this account collected
  qint64 points = 0;      // demo accounts: the points balance a run starts from
  QJsonObject extInfo;    // demo accounts: the rest of their extra information
  QJsonObject profile;    // demo accounts: the further fields of their own record (AccountProfiles.h)
};

struct Category {
  qint64 id = 0;
  qint64 parent = 0;  // 0: a top category
  QString name;
  QString desc;
};

// A reference from a list, banner or section to a record of the world.
struct Ref {
  enum class Kind { Book, Programme, Topic, Collection, Category, ProgrammeCategory, PaidCategory, Channel };
  Kind kind = Kind::Book;
  qint64 id = 0;  // a channel: its route type
  QString reason;  // the line a list shows beside it
  int sort = 0;
};

struct Topic {
  qint64 id = 0;
  QString name;
  QString desc;
  std::vector<qint64> books;
  bool top = false;  // shown on the home page
};

struct Collection {
  qint64 id = 0;
  QString name;
  QString desc;
  qint64 owner = 0;
  int collects = 0;
  bool byDefault = false;  // the owner's default collection: private, may be empty
  std::vector<Ref> items;
};

struct Ranking {
  int type = 0;
  QString name;
  std::map<int, std::vector<qint64>> ranges;  // range type (1 week, 2 month, 3 all) → books
};

struct Section {
  qint64 id = 0;
  QString name;
  Ref head;  // what its "更多" opens
  int order = 0;
  std::vector<Ref> items;
  std::vector<Ref> links;
};

struct RecommendList {
  int type = 0;
  qint64 typeId = 0;
  std::vector<Section> sections;
};

// A named list of books (paid-zone categories, organisations, VIP lists and categories).
struct BookGroup {
  qint64 id = 0;
  QString name;
  QString desc;
  std::vector<qint64> books;
};

// A hot channel of the category page: a page of the app by its route type.
struct Channel {
  int type = 0;
  qint64 id = 0;
  QString name;
};

// A page of the service's mobile web site that the app links to (the discovery tab's
// picture tiles): its address, the tile picture that leads to it (a file name under
// images/, drawn by the build with the title and line) and the page's paragraphs.
struct WebPage {
  QString path;  // "/about/anchor/index": letters, digits, "/", "-" and "_"
  QString picture;
  QString title;
  QString line;
  std::vector<QString> paragraphs;
};

struct Catalogue {
  std::vector<Person> people;
  std::vector<Category> categories;
  std::vector<Category> programmeCategories;
  std::vector<Book> books;
  std::vector<Programme> programmes;
  std::vector<Topic> topics;
  std::vector<Collection> collections;
  std::vector<Ranking> rankings;
  std::vector<RecommendList> recommendLists;
  std::vector<BookGroup> paidCategories;
  std::vector<BookGroup> organisations;
  std::vector<BookGroup> vipLists;  // id: the list type
  std::vector<BookGroup> vipCategories;
  std::vector<Ref> homeBanners;
  std::vector<Ref> dailyPicks;
  std::vector<Ref> homePictures;
  std::vector<std::pair<Ref, std::vector<Ref>>> business;  // a section head and its items
  std::vector<Ref> vipBanners;
  std::vector<Ref> memberBanners;
  std::vector<Channel> channels;
  std::vector<qint64> premiumPicks;
  std::vector<QString> keywords;
  QJsonArray pointGoods;  // what points buy: groups {"typeName","subList":[items]}, as served
  std::vector<WebPage> webPages;

  const Book* book(qint64 id) const;
  const Programme* programme(qint64 id) const;
  const Person* person(qint64 id) const;
  const Category* category(qint64 id) const;  // a book category
  const Category* programmeCategory(qint64 id) const;
  const Topic* topic(qint64 id) const;
  const Collection* collection(qint64 id) const;
  const BookGroup* paidCategory(qint64 id) const;
  const Channel* channel(int type) const;
  const WebPage* webPage(const QString& path) const;

  // Reads and checks the file: every reference must name a record of the world. On a
  // fault, nullopt and `error` says what is wrong.
  static std::optional<Catalogue> load(const QString& path, QString* error);
};

// Reads the fields of a demo world's records; reading stops at the first fault, which
// `fault` keeps, naming where it is.
struct WorldReader {
  QString fault;

  bool ok() const { return fault.isEmpty(); }
  void fail(const QString& text) {
    if (fault.isEmpty()) fault = text;
  }
  qint64 id(const QJsonObject& o, const char* key, const QString& where) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInteger())) {
      fail(where + QStringLiteral(": \"%1\" must be a whole number").arg(QLatin1String(key)));
      return 0;
    }
    return v.toInteger();
  }
};

// The object a demo world's JSON file holds; on a fault, nullopt and `error` says what is
// wrong (the file cannot be read, or is not a JSON object).
std::optional<QJsonObject> readWorldFile(const QString& path, QString* error);

// Section-range text ("1-3,5") to 1-based indexes, ascending; and back.
std::vector<int> rangeIndexes(const QString& text);
QString rangeText(const std::vector<int>& indexes);

// Where the generated files live below the service's files folder.
QString chapterAudioPath(qint64 bookId, qint64 chapterId);
QString programmeAudioPath(qint64 programmeId, qint64 audioId);
// The picture of a record: "images/<folder>/<id>.png". Every size variant the app asks
// for ("<id>_180x254.png" and so on, see kCoverTails) is the same picture.
QString picturePath(const QString& folder, qint64 id);
inline constexpr const char* kCoverTails[] = {"180x254", "118x162", "326x435", "600x600", "338x170",
                                              "720x238", "720x333", "60x60",   "72x72"};

}  // namespace zqs::demo
