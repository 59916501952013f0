/*
 * Loads the reader's world from JSON and answers lookups by id on it. load works in two passes: it
 * first converts the records leniently, with defaults for missing fields, then checks the
 * references between them and returns at the first fault. Because the checks wait until the lists
 * are filled, a record may name another that stands later in the file. The lookups are linear
 * searches that return pointers into the catalogue's own vectors, and load uses the same ones for
 * its checks.
 */
#include "ReaderCatalogue.h"

#include "DemoCatalogue.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <set>

namespace zqs::demo {

namespace {

// Gives the first match in list order, or null. The pointer leads into the list and is lost when
// the list is changed or destroyed.
template <class T>
const T* readerFind(const std::vector<T>& all, qint64 id) {
  for (const T& item : all) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

// Anything but an array gives an empty list. An element that is not a whole number becomes 0 and
// stays in the list, so the reference checks in load still get to see it.
std::vector<qint64> readerIds(const QJsonValue& value) {
  std::vector<qint64> out;
  for (const QJsonValue& id : value.toArray()) out.push_back(id.toInteger());
  return out;
}

}  // namespace

const ReaderBook* ReaderCatalogue::book(qint64 id) const { return readerFind(books, id); }
const ReaderAuthor* ReaderCatalogue::author(qint64 id) const { return readerFind(authors, id); }
const ReaderAuthorKind* ReaderCatalogue::authorKind(qint64 id) const { return readerFind(authorKinds, id); }
const ReaderCategory* ReaderCatalogue::category(qint64 id) const { return readerFind(categories, id); }
const ReaderRanking* ReaderCatalogue::ranking(qint64 id) const { return readerFind(rankings, id); }
const ReaderFolder* ReaderCatalogue::folder(qint64 id) const { return readerFind(folders, id); }

// Finds direct children only, in file order; pass kReaderCategoryRoot for the top categories. An
// id without children, known or not, gives an empty list. The pointers lead into categories.
std::vector<const ReaderCategory*> ReaderCatalogue::children(qint64 parent) const {
  std::vector<const ReaderCategory*> out;
  for (const ReaderCategory& c : categories) {
    if (c.parent == parent) out.push_back(&c);
  }
  return out;
}

// Keeps the order of the book's author list and joins with a full-width comma: authors A and B
// give "A，B". An id without a record is left out and adds no separator.
QString ReaderCatalogue::authorNames(const ReaderBook& b) const {
  QStringList names;
  for (qint64 id : b.authors) {
    if (const ReaderAuthor* a = author(id)) names << a->name;
  }
  return names.join(QStringLiteral("，"));
}

std::optional<ReaderCatalogue> ReaderCatalogue::load(const QString& path, QString* error) {
  // Writes the text, if the caller wants one, and returns the empty optional, so each fault below
  // can leave load in one statement.
  const auto fail = [error](const QString& text) {
    if (error) *error = text;
    return std::optional<ReaderCatalogue>();
  };
  // A local text, so that fail stays the only place that writes through error, which may be null.
  QString readError;
  const std::optional<QJsonObject> file = readWorldFile(path, &readError);
  if (!file) return fail(readError);
  const QJsonObject& root = *file;

  ReaderCatalogue c;
  for (const QJsonValue& v : root.value(QLatin1String("categories")).toArray()) {
    const QJsonObject o = v.toObject();
    // The braces fill the fields by position, here and for authors, kinds and folders. Swapping
    // two texts of the struct, such as name and desc, would still compile and mix them up. A
    // category without a parent is placed directly below the root.
    c.categories.push_back({o.value(QLatin1String("id")).toInteger(),
                            o.value(QLatin1String("parent")).toInteger(kReaderCategoryRoot),
                            o.value(QLatin1String("name")).toString(), o.value(QLatin1String("desc")).toString()});
  }
  for (const QJsonValue& v : root.value(QLatin1String("authors")).toArray()) {
    const QJsonObject o = v.toObject();
    c.authors.push_back({o.value(QLatin1String("id")).toInteger(), o.value(QLatin1String("name")).toString(),
                         o.value(QLatin1String("level")).toString(), o.value(QLatin1String("desc")).toString()});
  }
  for (const QJsonValue& v : root.value(QLatin1String("authorKinds")).toArray()) {
    const QJsonObject o = v.toObject();
    c.authorKinds.push_back({o.value(QLatin1String("id")).toInteger(), o.value(QLatin1String("name")).toString(),
                             readerIds(o.value(QLatin1String("authors")))});
  }
  for (const QJsonValue& v : root.value(QLatin1String("books")).toArray()) {
    const QJsonObject o = v.toObject();
    ReaderBook b;
    b.id = o.value(QLatin1String("id")).toInteger();
    b.name = o.value(QLatin1String("name")).toString();
    b.authors = readerIds(o.value(QLatin1String("authors")));
    b.category = o.value(QLatin1String("category")).toInteger();
    // A missing state counts as 1; the other numbers of a book default to 0.
    b.state = o.value(QLatin1String("state")).toInt(1);
    b.readers = o.value(QLatin1String("readers")).toInteger();
    b.tags = o.value(QLatin1String("tags")).toString();
    b.desc = o.value(QLatin1String("desc")).toString();
    b.allPrice = o.value(QLatin1String("allPrice")).toInteger();
    b.wordsPrice = o.value(QLatin1String("wordsPrice")).toInteger();
    c.books.push_back(b);
  }
  c.freeDays = root.value(QLatin1String("freeDays")).toInt();
  // Checked at once, since it depends on no other record. A negative period is therefore reported
  // ahead of a broken reference. A missing key gives 0, which passes.
  if (c.freeDays < 0) return fail(QStringLiteral("a free period of %1 days").arg(c.freeDays));
  const QJsonObject slots = root.value(QLatin1String("slots")).toObject();
  for (auto it = slots.begin(); it != slots.end(); ++it) c.slots[it.key().toInt()] = readerIds(it.value());
  for (const QJsonValue& v : root.value(QLatin1String("rankings")).toArray()) {
    const QJsonObject o = v.toObject();
    ReaderRanking r;
    r.id = o.value(QLatin1String("id")).toInteger();
    // A ranking without a type is one of books (2). The type must be read before the entries,
    // because it decides which key holds them.
    r.type = o.value(QLatin1String("type")).toInt(2);
    r.name = o.value(QLatin1String("name")).toString();
    r.desc = o.value(QLatin1String("desc")).toString();
    // Type 3 takes its ids from "authors", any other type from "books". An unknown type such as 5
    // also passes through here and is refused by the checks below.
    r.entries = readerIds(o.value(r.type == 3 ? QLatin1String("authors") : QLatin1String("books")));
    c.rankings.push_back(r);
  }
  for (const QJsonValue& v : root.value(QLatin1String("folders")).toArray()) {
    const QJsonObject o = v.toObject();
    c.folders.push_back({o.value(QLatin1String("id")).toInteger(), o.value(QLatin1String("name")).toString(),
                         o.value(QLatin1String("desc")).toString(), readerIds(o.value(QLatin1String("books")))});
  }

  for (const QJsonValue& v : root.value(QLatin1String("shelves")).toArray()) {
    const QJsonObject o = v.toObject();
    // If a user has two entries, the later one replaces the earlier; the lists are not merged.
    c.shelves[o.value(QLatin1String("user")).toInteger()] = readerIds(o.value(QLatin1String("books")));
  }

  // Every id once per kind, every reference to a record.
  const auto unique = [](const auto& all) {
    std::set<qint64> seen;
    for (const auto& item : all) {
      if (item.id <= 0 || !seen.insert(item.id).second) return item.id;
    }
    return qint64(0);
  };
  if (qint64 id = unique(c.categories)) return fail(QStringLiteral("reader category %1 twice or not positive").arg(id));
  if (qint64 id = unique(c.authors)) return fail(QStringLiteral("reader author %1 twice or not positive").arg(id));
  if (qint64 id = unique(c.authorKinds)) return fail(QStringLiteral("reader author kind %1 twice or not positive").arg(id));
  // An author kind may be empty, but each author it lists must have a record.
  for (const ReaderAuthorKind& k : c.authorKinds) {
    for (qint64 a : k.authors) {
      if (!c.author(a)) return fail(QStringLiteral("reader author kind %1 names no author %2").arg(k.id).arg(a));
    }
  }
  if (qint64 id = unique(c.books)) return fail(QStringLiteral("reader book %1 twice or not positive").arg(id));
  if (qint64 id = unique(c.rankings)) return fail(QStringLiteral("reader ranking %1 twice or not positive").arg(id));
  if (qint64 id = unique(c.folders)) return fail(QStringLiteral("reader book list %1 twice or not positive").arg(id));
  for (const ReaderCategory& cat : c.categories) {
    // The root is only a marker for "no parent", so no category may use its id. Any other parent
    // must be a listed category, before or after this one in the file.
    if (cat.id == kReaderCategoryRoot || (cat.parent != kReaderCategoryRoot && !c.category(cat.parent)))
      return fail(QStringLiteral("reader category %1 below no category %2").arg(cat.id).arg(cat.parent));
  }
  for (const ReaderBook& b : c.books) {
    // The empty author list needs its own test, since the loop below would accept it without a
    // single lookup.
    if (b.name.isEmpty() || b.authors.empty()) return fail(QStringLiteral("reader book %1 without name or author").arg(b.id));
    for (qint64 a : b.authors) {
      if (!c.author(a)) return fail(QStringLiteral("reader book %1 names no author %2").arg(b.id).arg(a));
    }
    if (!c.category(b.category)) return fail(QStringLiteral("reader book %1 in no category %2").arg(b.id).arg(b.category));
    // A book is priced as a whole or by words, not both: 600 and 0 pass, 0 and 5 pass, 0 and 0
    // pass, 600 and 5 do not.
    if (b.allPrice < 0 || b.wordsPrice < 0 || (b.allPrice > 0 && b.wordsPrice > 0))
      return fail(QStringLiteral("reader book %1 priced %2 whole and %3 by words: one price, not negative")
                      .arg(b.id)
                      .arg(b.allPrice)
                      .arg(b.wordsPrice));
  }
  // slots is keyed by type, and an empty slot passes.
  for (const auto& [type, ids] : c.slots) {
    for (qint64 id : ids) {
      if (!c.book(id)) return fail(QStringLiteral("slot %1 names no book %2").arg(type).arg(id));
    }
  }
  for (const ReaderRanking& r : c.rankings) {
    // Must come before the entries are looked up: the choice below treats whatever is not type 2
    // as a ranking of authors.
    if (r.type != 2 && r.type != 3) return fail(QStringLiteral("ranking %1 of type %2").arg(r.id).arg(r.type));
    for (qint64 id : r.entries) {
      if (r.type == 2 ? !c.book(id) : !c.author(id)) return fail(QStringLiteral("ranking %1 names no %2").arg(r.id).arg(id));
    }
  }
  for (const ReaderFolder& f : c.folders) {
    for (qint64 id : f.books) {
      if (!c.book(id)) return fail(QStringLiteral("book list %1 names no book %2").arg(f.id).arg(id));
    }
  }
  // Only the books are looked up here; the user's id is taken as the file gives it.
  for (const auto& [user, ids] : c.shelves) {
    for (qint64 id : ids) {
      if (!c.book(id)) return fail(QStringLiteral("the shelf of %1 names no book %2").arg(user).arg(id));
    }
  }
  return c;
}

// Builds a relative path and does not check that the picture exists: kind "books" with id 7 gives
// "images/reader/books/7.png".
QString readerPicturePath(const QString& kind, qint64 id) {
  return QStringLiteral("images/reader/%1/%2.png").arg(kind).arg(id);
}

}  // namespace zqs::demo
