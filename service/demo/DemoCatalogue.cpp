/*
 * Loads the demo world from a JSON file into a Catalogue and answers lookups on it.
 * Catalogue::load parses the file with readWorldFile, fills the lists through one DemoReader,
 * which collects faults, and then lets demoCheck compare the records with each other. A fault in
 * either stage makes load return nothing but a message, so a caller gets a checked catalogue or
 * none. The free functions at the end convert chapter ranges between text and numbers and build
 * the relative paths of audio and picture files.
 */
#include "DemoCatalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace zqs::demo {

namespace {

// Reading stops at the first fault; `fault` keeps its text.
struct DemoReader : WorldReader {
  // A required text must be a string that is not empty. An optional one may be missing or empty,
  // but a number or null under its key is still a fault. After a fault the empty string is
  // returned, because load looks at ok() only once the lists are read.
  QString text(const QJsonObject& o, const char* key, const QString& where, bool required = true) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString() && (!required || !v.toString().isEmpty())) return v.toString();
    if (v.isUndefined() && !required) return QString();
    fail(where + QStringLiteral(": \"%1\" must be a text").arg(QLatin1String(key)));
    return QString();
  }

  // A missing list is a fault here, unlike in refs, so callers with an optional list test for the
  // key first. A value that is no number is reported and still adds a 0, which keeps the loop
  // simple since the result is dropped in the end.
  std::vector<qint64> ids(const QJsonValue& value, const QString& where) {
    std::vector<qint64> out;
    if (!value.isArray()) {
      fail(where + QStringLiteral(": a list of ids is expected"));
      return out;
    }
    for (const QJsonValue& v : value.toArray()) {
      if (!v.isDouble()) fail(where + QStringLiteral(": ids are numbers"));
      out.push_back(v.toInteger());
    }
    return out;
  }

  Ref ref(const QJsonValue& value, const QString& where) {
    static const std::pair<const char*, Ref::Kind> kinds[] = {
        {"book", Ref::Kind::Book},           {"programme", Ref::Kind::Programme},
        {"topic", Ref::Kind::Topic},         {"collection", Ref::Kind::Collection},
        {"category", Ref::Kind::Category},   {"programmeCategory", Ref::Kind::ProgrammeCategory},
        {"paidCategory", Ref::Kind::PaidCategory},     {"channel", Ref::Kind::Channel}};
    Ref r;
    const QJsonObject o = value.toObject();
    int found = 0;
    // The whole table is walked even after a match, so that a second key is noticed: {"book": 1,
    // "topic": 2} counts 2 and fails, as does an object with none of the keys or a value that is
    // no object.
    for (const auto& [key, kind] : kinds) {
      if (!o.contains(QLatin1String(key))) continue;
      ++found;
      r.kind = kind;
      r.id = id(o, key, where);
    }
    if (found != 1) fail(where + QStringLiteral(": a reference names one record (book, programme, topic, ...)"));
    // "reason" wins, "desc" is used when it is absent or no string, and otherwise the text is
    // empty.
    r.reason = o.value(QLatin1String("reason")).toString(o.value(QLatin1String("desc")).toString());
    r.sort = o.value(QLatin1String("sort")).toInt();
    return r;
  }

  // A missing list gives an empty result without a fault. Where a list must hold something,
  // demoCheck reports it.
  std::vector<Ref> refs(const QJsonValue& value, const QString& where) {
    std::vector<Ref> out;
    for (const QJsonValue& v : value.toArray()) out.push_back(ref(v, where));
    return out;
  }

  // The chapters or audios: a list of names, or "chapterCount" names made of "第N章 " and
  // the "chapterTitles" in turn. Lengths cycle through "seconds".
  std::vector<Track> tracks(const QJsonObject& o, const char* listKey, qint64 firstId, int voiceShift,
                            const QString& where) {
    std::vector<Track> out;
    std::vector<int> seconds;
    for (const QJsonValue& v : o.value(QLatin1String("seconds")).toArray()) seconds.push_back(v.toInt());
    // The default also keeps the modulo over seconds.size() below from dividing by zero.
    if (seconds.empty()) seconds = {60};
    for (int s : seconds) {
      if (s < 30 || s > 120) fail(where + QStringLiteral(": lengths lie between 30 and 120 seconds"));
    }
    QStringList names;
    // chapterCount takes precedence over a list under listKey. With a count of 5 and two titles,
    // chapter 3 gets title (3 - 1) % 2 = 0, the first one again.
    if (o.contains(QLatin1String("chapterCount"))) {
      const int count = o.value(QLatin1String("chapterCount")).toInt();
      const QJsonArray titles = o.value(QLatin1String("chapterTitles")).toArray();
      if (count <= 0 || titles.isEmpty()) fail(where + QStringLiteral(": chapterCount needs chapterTitles"));
      // The loop tests titles again because execution goes on after fail(), and the modulo by an
      // empty list's size would divide by zero.
      for (int n = 1; n <= count && !titles.isEmpty(); ++n) {
        names << QStringLiteral("第%1章 %2").arg(n).arg(titles.at((n - 1) % titles.size()).toString());
      }
    } else {
      for (const QJsonValue& v : o.value(QLatin1String(listKey)).toArray()) names << v.toString();
    }
    if (names.isEmpty()) fail(where + QStringLiteral(": no chapters"));
    // Ids run on from firstId without gaps, while sections count from 1. With seconds {40, 60} the
    // third track lasts 40 again; voices cycle through 0 to 3, starting at voiceShift % 4.
    for (int i = 0; i < names.size(); ++i) {
      Track t;
      t.id = firstId + i;
      t.section = i + 1;
      t.name = names.at(i);
      t.seconds = seconds[static_cast<size_t>(i) % seconds.size()];
      t.voice = (i + voiceShift) % 4;
      if (t.name.isEmpty()) fail(where + QStringLiteral(": a chapter without a name"));
      out.push_back(std::move(t));
    }
    return out;
  }

  // An id, a name and an optional description; answers "<kind> <id>" for the messages.
  QString named(const QJsonObject& o, const QString& kind, qint64& recordId, QString& name, QString& desc) {
    // The id is read first because the messages for the other fields contain it.
    recordId = id(o, "id", kind);
    const QString where = kind + QStringLiteral(" %1").arg(recordId);
    name = text(o, "name", where);
    desc = text(o, "desc", where, false);
    return where;
  }

  // The fields of a book or programme; answers "<kind> <id>" for the messages.
  QString work(const QJsonObject& o, const QString& kind, Work& w) {
    // Fills the part that books and programmes share; load adds the rest. Unlike in named, the
    // description is required. A missing play count becomes 0.
    w.id = id(o, "id", kind);
    const QString where = kind + QStringLiteral(" %1").arg(w.id);
    w.name = text(o, "name", where);
    w.announcer = id(o, "announcer", where);
    w.category = id(o, "category", where);
    w.play = o.value(QLatin1String("play")).toInt();
    w.update = text(o, "update", where);
    w.desc = text(o, "desc", where);
    return where;
  }

  // idKey names the field that holds the group's id, since VIP lists are keyed by "type" and the
  // other groups by "id". The books list has to be present, and demoCheck later rejects it when
  // empty.
  std::vector<BookGroup> groups(const QJsonValue& value, const char* idKey, const QString& where) {
    std::vector<BookGroup> out;
    for (const QJsonValue& v : value.toArray()) {
      const QJsonObject o = v.toObject();
      BookGroup g;
      g.id = id(o, idKey, where);
      g.name = text(o, "name", where);
      g.desc = text(o, "desc", where, false);
      g.books = ids(o.value(QLatin1String("books")), where + QStringLiteral(" %1").arg(g.id));
      out.push_back(std::move(g));
    }
    return out;
  }
};

// A linear search that returns the first match or null. The pointer refers into the vector itself,
// so it holds only as long as that vector is neither changed nor destroyed.
template <typename T>
const T* demoFind(const std::vector<T>& records, qint64 id) {
  const auto it = std::find_if(records.begin(), records.end(), [id](const T& r) { return r.id == id; });
  return it == records.end() ? nullptr : &*it;
}

std::vector<Category> demoCategories(DemoReader& reader, const QJsonValue& value, const QString& where) {
  std::vector<Category> out;
  for (const QJsonValue& v : value.toArray()) {
    const QJsonObject o = v.toObject();
    Category c;
    c.id = reader.id(o, "id", where);
    c.parent = o.value(QLatin1String("parent")).toInteger();
    c.name = reader.text(o, "name", where);
    c.desc = reader.text(o, "desc", where, false);
    out.push_back(std::move(c));
  }
  return out;
}

// Every reference names a record, every id is used once, every list and section holds
// something: what the service serves from the world can then always be opened.
void demoCheck(const Catalogue& c, DemoReader& reader) {
  // Both sets span books and programmes: a programme may not reuse a book's id, nor an audio a
  // chapter's id. Fields of a record are not checked again here, since load calls this only when
  // they were read without a fault.
  QSet<qint64> trackIds;
  QSet<qint64> entityIds;
  for (const Book& b : c.books) {
    if (entityIds.contains(b.id)) reader.fail(QStringLiteral("book %1 is listed twice").arg(b.id));
    entityIds.insert(b.id);
    if (!c.person(b.announcer)) reader.fail(QStringLiteral("book %1: no announcer %2").arg(b.id).arg(b.announcer));
    // A book belongs in a leaf of the category tree, so a category that is some other category's
    // parent is refused even though it exists.
    const bool hasChildren = std::any_of(c.categories.begin(), c.categories.end(),
                                         [&](const Category& o) { return o.parent == b.category; });
    if (!c.category(b.category) || hasChildren) {
      reader.fail(QStringLiteral("book %1: %2 is not a category without sub-categories").arg(b.id).arg(b.category));
    }
    if (b.pay != Pay::Free && b.price <= 0) reader.fail(QStringLiteral("book %1: a paid book has a price").arg(b.id));
    for (const Track& t : b.chapters) {
      if (trackIds.contains(t.id)) reader.fail(QStringLiteral("chapter id %1 is used twice").arg(t.id));
      trackIds.insert(t.id);
    }
  }
  for (const Programme& p : c.programmes) {
    if (entityIds.contains(p.id)) reader.fail(QStringLiteral("id %1 is listed twice").arg(p.id));
    entityIds.insert(p.id);
    if (!c.person(p.announcer)) reader.fail(QStringLiteral("programme %1: no announcer").arg(p.id));
    if (!c.programmeCategory(p.category)) reader.fail(QStringLiteral("programme %1: no category").arg(p.id));
    for (const Track& t : p.audios) {
      if (trackIds.contains(t.id)) reader.fail(QStringLiteral("audio id %1 is used twice").arg(t.id));
      trackIds.insert(t.id);
    }
  }
  // The id is looked up in the list that the kind selects, so a book's id under "topic" fails
  // unless a topic has it too. The lookups return pointers, and null turns into false.
  const auto checkRef = [&](const Ref& r, const QString& where) {
    bool found = false;
    switch (r.kind) {
      case Ref::Kind::Book: found = c.book(r.id); break;
      case Ref::Kind::Programme: found = c.programme(r.id); break;
      case Ref::Kind::Topic: found = c.topic(r.id); break;
      case Ref::Kind::Collection: found = c.collection(r.id); break;
      case Ref::Kind::Category: found = c.category(r.id); break;
      case Ref::Kind::ProgrammeCategory: found = c.programmeCategory(r.id); break;
      case Ref::Kind::PaidCategory: found = c.paidCategory(r.id); break;
      case Ref::Kind::Channel: found = c.channel(static_cast<int>(r.id)); break;
    }
    if (!found) reader.fail(QStringLiteral("%1: reference %2 names no record").arg(where).arg(r.id));
  };
  // An empty list is a fault of its own, because the loop below would pass it without a word.
  const auto checkBooks = [&](const std::vector<qint64>& ids, const QString& where) {
    if (ids.empty()) reader.fail(where + QStringLiteral(": an empty list"));
    for (qint64 id : ids) {
      if (!c.book(id)) reader.fail(QStringLiteral("%1: no book %2").arg(where).arg(id));
    }
  };
  for (const Topic& t : c.topics) checkBooks(t.books, QStringLiteral("topic %1").arg(t.id));
  for (const Collection& col : c.collections) {
    if (!c.person(col.owner)) reader.fail(QStringLiteral("collection %1: no owner").arg(col.id));
    // Only a default collection may start without items.
    if (col.items.empty() && !col.byDefault) reader.fail(QStringLiteral("collection %1 is empty").arg(col.id));
    for (const Ref& r : col.items) {
      if (r.kind != Ref::Kind::Book && r.kind != Ref::Kind::Programme) {
        reader.fail(QStringLiteral("collection %1 holds books and programmes only").arg(col.id));
      }
      checkRef(r, QStringLiteral("collection %1").arg(col.id));
    }
  }
  for (const Ranking& r : c.rankings) {
    // Ranges 1, 2 and 3 must all be there. A missing one is passed on as an empty list, so
    // checkBooks reports it in the same way as one without books.
    for (int range : {1, 2, 3}) {
      const auto it = r.ranges.find(range);
      checkBooks(it == r.ranges.end() ? std::vector<qint64>() : it->second,
                 QStringLiteral("ranking %1 range %2").arg(r.type).arg(range));
    }
  }
  for (const RecommendList& list : c.recommendLists) {
    for (const Section& s : list.sections) {
      const QString where = QStringLiteral("section %1").arg(s.name);
      checkRef(s.head, where);
      // A section needs a valid head and at least one item; its links may be empty, but those
      // given must name records.
      if (s.items.empty()) reader.fail(where + QStringLiteral(" is empty"));
      for (const Ref& r : s.items) checkRef(r, where);
      for (const Ref& r : s.links) checkRef(r, where);
    }
  }
  for (const auto* groups : {&c.paidCategories, &c.organisations, &c.vipLists, &c.vipCategories}) {
    for (const BookGroup& g : *groups) checkBooks(g.books, QStringLiteral("list %1").arg(g.name));
  }
  for (const auto* refs : {&c.homeBanners, &c.dailyPicks, &c.homePictures, &c.vipBanners, &c.memberBanners}) {
    for (const Ref& r : *refs) checkRef(r, QStringLiteral("home and VIP pages"));
  }
  // Here the items may be empty, and only the references present are checked.
  for (const auto& [head, items] : c.business) {
    checkRef(head, QStringLiteral("business section"));
    for (const Ref& r : items) checkRef(r, QStringLiteral("business section"));
  }
  checkBooks(c.premiumPicks, QStringLiteral("premium picks"));
  // This covers users and announcers alike, as both are kept in c.people.
  for (const Person& p : c.people) {
    for (qint64 id : p.collected) {
      if (!c.collection(id)) reader.fail(QStringLiteral("%1 collected no collection %2").arg(p.name).arg(id));
    }
  }
}

}  // namespace

const Book* Catalogue::book(qint64 id) const { return demoFind(books, id); }
const Programme* Catalogue::programme(qint64 id) const { return demoFind(programmes, id); }
const Person* Catalogue::person(qint64 id) const { return demoFind(people, id); }
const Category* Catalogue::category(qint64 id) const { return demoFind(categories, id); }
const Category* Catalogue::programmeCategory(qint64 id) const { return demoFind(programmeCategories, id); }
const Topic* Catalogue::topic(qint64 id) const { return demoFind(topics, id); }
const Collection* Catalogue::collection(qint64 id) const { return demoFind(collections, id); }
const BookGroup* Catalogue::paidCategory(qint64 id) const { return demoFind(paidCategories, id); }
// Channels are found by type rather than by id, and a reference to a channel therefore carries the
// type as its id.
const Channel* Catalogue::channel(int type) const {
  const auto it = std::find_if(channels.begin(), channels.end(), [type](const Channel& c) { return c.type == type; });
  return it == channels.end() ? nullptr : &*it;
}

const WebPage* Catalogue::webPage(const QString& path) const {
  const auto it = std::find_if(webPages.begin(), webPages.end(), [&path](const WebPage& p) { return p.path == path; });
  return it == webPages.end() ? nullptr : &*it;
}

// The message is written only on failure and only if error is not null. A file that cannot be
// parsed gives a null document, so the isObject test covers that as well as a root that is an
// array.
std::optional<QJsonObject> readWorldFile(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1").arg(path);
    return std::nullopt;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (!document.isObject()) {
    if (error) *error = QStringLiteral("%1: %2").arg(path, parseError.errorString());
    return std::nullopt;
  }
  return document.object();
}

// Lists are read first and compared afterwards, because records refer to others that may stand
// later in the file. The catalogue is built in a local variable and returned only when both stages
// pass, so no caller sees a half-filled one.
std::optional<Catalogue> Catalogue::load(const QString& path, QString* error) {
  const std::optional<QJsonObject> file = readWorldFile(path, error);
  if (!file) return std::nullopt;
  const QJsonObject& root = *file;
  DemoReader reader;
  Catalogue c;

  // Both lists go into one vector, so an announcer and a user are found by the same person() call.
  // If an id occurs in both, the user is found, as users are added first.
  for (const char* list : {"users", "announcers"}) {
    for (const QJsonValue& v : root.value(QLatin1String(list)).toArray()) {
      const QJsonObject o = v.toObject();
      Person p;
      p.id = reader.id(o, "id", QLatin1String(list));
      p.name = reader.text(o, "name", QLatin1String(list));
      p.desc = reader.text(o, "desc", QLatin1String(list), false);
      p.followers = o.value(QLatin1String("followers")).toInt();
      p.announcer = QLatin1String(list) == QLatin1String("announcers");
      p.account = o.value(QLatin1String("account")).toString();
      p.token = o.value(QLatin1String("token")).toString();
      p.coins = o.value(QLatin1String("coins")).toDouble();
      p.tickets = o.value(QLatin1String("tickets")).toInteger();
      p.vip = o.value(QLatin1String("vip")).toBool();
      p.points = o.value(QLatin1String("points")).toInteger();
      p.extInfo = o.value(QLatin1String("extInfo")).toObject();
      p.profile = o.value(QLatin1String("profile")).toObject();
      // The key is tested first because ids() treats a missing list as a fault, and most fields of
      // a person may be left out.
      if (o.contains(QLatin1String("collected"))) p.collected = reader.ids(o.value(QLatin1String("collected")), p.name);
      c.people.push_back(std::move(p));
    }
  }
  c.categories = demoCategories(reader, root.value(QLatin1String("categories")), QStringLiteral("categories"));
  c.programmeCategories =
      demoCategories(reader, root.value(QLatin1String("programmeCategories")), QStringLiteral("programme categories"));

  for (const QJsonValue& v : root.value(QLatin1String("books")).toArray()) {
    const QJsonObject o = v.toObject();
    Book b;
    const QString where = reader.work(o, QStringLiteral("book"), b);
    b.author = reader.text(o, "author", where);
    b.state = o.value(QLatin1String("state")).toInt(1);
    b.sort = o.value(QLatin1String("sort")).toInt();
    const QString pay = o.value(QLatin1String("pay")).toString(QStringLiteral("free"));
    // An unknown word falls through to Pay::Free, so the next line compares it with "free" to tell
    // a mistake from a free book. A missing "pay" reads as "free" and passes.
    b.pay = pay == QLatin1String("chapter") ? Pay::Chapter : pay == QLatin1String("vip") ? Pay::Vip : Pay::Free;
    if (pay != QLatin1String("free") && b.pay == Pay::Free) reader.fail(where + QStringLiteral(": pay is free, chapter or vip"));
    b.price = o.value(QLatin1String("price")).toInt();
    b.frees = o.value(QLatin1String("frees")).toString();
    b.discount = o.value(QLatin1String("discount")).toDouble();
    // By default book 7 numbers its chapters from 701. Its 100th chapter gets 800 and a 101st
    // would get 801, the first of book 8, which demoCheck reports as used twice if that book has
    // default ids; firstChapterId moves a long book elsewhere.
    const qint64 firstId = o.contains(QLatin1String("firstChapterId")) ? reader.id(o, "firstChapterId", where) : b.id * 100 + 1;
    b.chapters = reader.tracks(o, "chapters", firstId, 0, where);
    if (b.pay != Pay::Free) {
      // Sections count from 1, as the ranges do: "1-3,5" marks chapters 1, 2, 3 and 5 as free. For
      // a free book the flag keeps its default.
      const std::vector<int> frees = rangeIndexes(b.frees);
      for (Track& t : b.chapters) t.free = std::find(frees.begin(), frees.end(), t.section) != frees.end();
    }
    c.books.push_back(std::move(b));
  }
  for (const QJsonValue& v : root.value(QLatin1String("programmes")).toArray()) {
    const QJsonObject o = v.toObject();
    Programme p;
    const QString where = reader.work(o, QStringLiteral("programme"), p);
    // A shift of 2 starts the voices of a programme at 2, where those of a book start at 0.
    p.audios = reader.tracks(o, "audios", p.id * 100 + 1, 2, where);
    c.programmes.push_back(std::move(p));
  }
  for (const QJsonValue& v : root.value(QLatin1String("topics")).toArray()) {
    const QJsonObject o = v.toObject();
    Topic t;
    const QString where = reader.named(o, QStringLiteral("topic"), t.id, t.name, t.desc);
    t.books = reader.ids(o.value(QLatin1String("books")), where);
    t.top = o.value(QLatin1String("top")).toBool();
    c.topics.push_back(std::move(t));
  }
  for (const QJsonValue& v : root.value(QLatin1String("collections")).toArray()) {
    const QJsonObject o = v.toObject();
    Collection col;
    const QString where = reader.named(o, QStringLiteral("collection"), col.id, col.name, col.desc);
    col.owner = reader.id(o, "owner", where);
    col.collects = o.value(QLatin1String("collects")).toInt();
    col.byDefault = o.value(QLatin1String("default")).toBool();
    col.items = reader.refs(o.value(QLatin1String("items")), where);
    c.collections.push_back(std::move(col));
  }
  for (const QJsonValue& v : root.value(QLatin1String("rankings")).toArray()) {
    const QJsonObject o = v.toObject();
    Ranking r;
    r.type = static_cast<int>(reader.id(o, "type", QStringLiteral("rankings")));
    r.name = reader.text(o, "name", QStringLiteral("rankings"));
    const QJsonObject ranges = o.value(QLatin1String("ranges")).toObject();
    // JSON keys are texts, so "1" has to become the number 1 that demoCheck looks for. A mistyped
    // key leaves its range missing and is noticed there.
    for (auto it = ranges.begin(); it != ranges.end(); ++it) {
      r.ranges[it.key().toInt()] = reader.ids(it.value(), QStringLiteral("ranking %1").arg(r.type));
    }
    c.rankings.push_back(std::move(r));
  }
  for (const QJsonValue& v : root.value(QLatin1String("recommendLists")).toArray()) {
    const QJsonObject o = v.toObject();
    RecommendList list;
    list.type = static_cast<int>(reader.id(o, "type", QStringLiteral("recommendLists")));
    list.typeId = reader.id(o, "typeId", QStringLiteral("recommendLists"));
    for (const QJsonValue& sv : o.value(QLatin1String("sections")).toArray()) {
      const QJsonObject so = sv.toObject();
      Section s;
      s.id = reader.id(so, "id", QStringLiteral("sections"));
      // The name is read before the references because it labels their messages.
      s.name = reader.text(so, "name", QStringLiteral("sections"));
      s.head = reader.ref(so.value(QLatin1String("head")), s.name);
      s.order = so.value(QLatin1String("order")).toInt();
      s.items = reader.refs(so.value(QLatin1String("items")), s.name);
      s.links = reader.refs(so.value(QLatin1String("links")), s.name);
      list.sections.push_back(std::move(s));
    }
    c.recommendLists.push_back(std::move(list));
  }
  c.paidCategories = reader.groups(root.value(QLatin1String("paidCategories")), "id", QStringLiteral("paid categories"));
  c.organisations = reader.groups(root.value(QLatin1String("organisations")), "id", QStringLiteral("organisations"));
  const QJsonObject vip = root.value(QLatin1String("vip")).toObject();
  c.vipLists = reader.groups(vip.value(QLatin1String("lists")), "type", QStringLiteral("VIP lists"));
  c.vipCategories = reader.groups(vip.value(QLatin1String("categories")), "id", QStringLiteral("VIP categories"));
  c.vipBanners = reader.refs(vip.value(QLatin1String("banners")), QStringLiteral("VIP banners"));
  c.memberBanners = reader.refs(vip.value(QLatin1String("memberBanners")), QStringLiteral("member banners"));
  const QJsonObject home = root.value(QLatin1String("home")).toObject();
  c.homeBanners = reader.refs(home.value(QLatin1String("banners")), QStringLiteral("home banners"));
  c.dailyPicks = reader.refs(home.value(QLatin1String("dailyPicks")), QStringLiteral("daily picks"));
  c.homePictures = reader.refs(home.value(QLatin1String("pictures")), QStringLiteral("home pictures"));
  for (const QJsonValue& v : home.value(QLatin1String("business")).toArray()) {
    // One object serves twice: ref() takes the head from its record key and ignores "items", which
    // refs() then reads from the same object.
    c.business.emplace_back(reader.ref(v, QStringLiteral("business")),
                            reader.refs(v.toObject().value(QLatin1String("items")), QStringLiteral("business")));
  }
  for (const QJsonValue& v : root.value(QLatin1String("channels")).toArray()) {
    const QJsonObject o = v.toObject();
    c.channels.push_back({o.value(QLatin1String("type")).toInt(), o.value(QLatin1String("id")).toInteger(),
                          reader.text(o, "name", QStringLiteral("channels"))});
  }
  c.premiumPicks = reader.ids(root.value(QLatin1String("premiumPicks")), QStringLiteral("premium picks"));
  for (const QJsonValue& v : root.value(QLatin1String("keywords")).toArray()) c.keywords.push_back(v.toString());
  c.pointGoods = root.value(QLatin1String("pointGoods")).toArray();
  // A page path is made of one or more parts that each begin with a slash: "/help/about" matches,
  // "/help/" and "/a.b" do not. A picture is a bare file name, since its pattern admits no slash.
  // Being static, both patterns are built once.
  static const QRegularExpression pagePath(QStringLiteral("^(/[A-Za-z0-9_-]+)+$"));
  static const QRegularExpression pictureName(QStringLiteral("^[A-Za-z0-9_-]+\\.png$"));
  for (const QJsonValue& v : root.value(QLatin1String("webPages")).toArray()) {
    const QJsonObject o = v.toObject();
    WebPage page;
    page.path = reader.text(o, "path", QStringLiteral("web pages"));
    page.picture = reader.text(o, "picture", QStringLiteral("web pages"));
    page.title = reader.text(o, "title", QStringLiteral("web pages"));
    page.line = reader.text(o, "line", QStringLiteral("web pages"), false);
    for (const QJsonValue& line : o.value(QLatin1String("paragraphs")).toArray()) page.paragraphs.push_back(line.toString());
    if (!pagePath.match(page.path).hasMatch()) reader.fail(QStringLiteral("web pages: \"%1\" is no page address").arg(page.path));
    if (!pictureName.match(page.picture).hasMatch())
      reader.fail(QStringLiteral("web pages: \"%1\" is no picture file name").arg(page.picture));
    // This has to come before the push_back, or the page would find itself.
    if (c.webPage(page.path)) reader.fail(QStringLiteral("web pages: \"%1\" twice").arg(page.path));
    c.webPages.push_back(std::move(page));
  }

  // After a failed read the lists hold empty texts and zero ids, and checking them would only
  // report consequences of the first fault. ok() is asked again because demoCheck reports through
  // the same reader.
  if (reader.ok()) demoCheck(c, reader);
  if (!reader.ok()) {
    if (error) *error = QStringLiteral("%1: %2").arg(path, reader.fault);
    return std::nullopt;
  }
  return c;
}

// Takes pieces such as "1-3,5" and returns sorted numbers without duplicates. A piece without a
// dash is both first and last, so "5" gives 5, and "1-3,2" gives 1, 2, 3. Text that is no number
// converts to 0, and the test i > 0 ends the loop at once, so "x", "0-4" and "3-1" add nothing.
std::vector<int> rangeIndexes(const QString& text) {
  std::vector<int> out;
  for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    const QStringList ends = piece.split(QLatin1Char('-'));
    const int first = ends.first().toInt();
    const int last = ends.last().toInt();
    for (int i = first; i <= last && i > 0; ++i) out.push_back(i);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// The reverse of rangeIndexes: {5, 3, 1, 2} becomes "1-3,5", and an empty list an empty text.
// Duplicates must go first, since they would break a run: 1, 2, 2, 3 would come out as "1-2,2-3".
QString rangeText(const std::vector<int>& indexes) {
  std::vector<int> sorted = indexes;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  QStringList pieces;
  // j moves to the last number of the run that starts at i, and the next run begins right after
  // it. A run of one is written as a single number, a run of two already as "1-2".
  for (size_t i = 0; i < sorted.size();) {
    size_t j = i;
    while (j + 1 < sorted.size() && sorted[j + 1] == sorted[j] + 1) ++j;
    pieces << (i == j ? QString::number(sorted[i]) : QStringLiteral("%1-%2").arg(sorted[i]).arg(sorted[j]));
    i = j + 1;
  }
  return pieces.join(QLatin1Char(','));
}

// The path is relative: chapter 701 of book 7 lies at "audio/books/7/701.mp3".
QString chapterAudioPath(qint64 bookId, qint64 chapterId) {
  return QStringLiteral("audio/books/%1/%2.mp3").arg(bookId).arg(chapterId);
}

QString programmeAudioPath(qint64 programmeId, qint64 audioId) {
  return QStringLiteral("audio/programmes/%1/%2.mp3").arg(programmeId).arg(audioId);
}

// The folder is the one a Drawing carries and may have a slash of its own: "banners/books" and 7
// give "images/banners/books/7.png".
QString picturePath(const QString& folder, qint64 id) { return QStringLiteral("images/%1/%2.png").arg(folder).arg(id); }

}  // namespace zqs::demo
