/*
 * Answers the reader store's queries from a catalogue handed over at construction:
 * recommendations, rankings, lists, search, the shelf, and each book's details, chapters, prices
 * and paths. answer picks the method, and an empty result means the request is not about something
 * the store holds. Rows for books come from bookRow in most lists, so these show a book alike.
 * Whether a chapter is paid, and for how much, is decided in sale, which details, chapters, prices
 * and paths share; what a session owns is asked through a callback. The query methods are const
 * and leave the catalogue as it is.
 */
#include "ReaderStore.h"

#include "ReaderBooks.h"
#include "WorldClock.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace zqs {

namespace {

constexpr qint64 kStoreMaxPage = 100;  // the most rows one reply carries

// The integer value of a parameter; `fallback` when absent or not a number.
qint64 storeNumber(const Params& params, const std::string& key, qint64 fallback) {
  return paramInteger(params, key).value_or(fallback);
}

// Limits a page size to 0 to 100: 250 becomes 100 and -5 becomes 0, which makes an empty page. The
// clamp covers the fallback as well.
qint64 storeSize(const Params& params, const std::string& key, qint64 fallback) {
  return std::clamp<qint64>(storeNumber(params, key, fallback), 0, kStoreMaxPage);
}

// "[12,15,31]", "12,15" or "[]": the numbers in order; anything else is passed over.
std::vector<qint64> storeIds(const std::string& text) {
  // Splits at brackets and commas alike, so "[12, x,31]" gives 12 and 31; the blank after a comma
  // is trimmed away before the conversion.
  std::vector<qint64> out;
  for (const QString& piece : QString::fromStdString(text).split(QRegularExpression(QStringLiteral("[\\[\\],]")),
                                                                 Qt::SkipEmptyParts)) {
    bool ok = false;
    const qint64 id = piece.trimmed().toLongLong(&ok);
    // A failed conversion returns 0, so without this test a stray word would be taken for the id
    // 0.
    if (ok) out.push_back(id);
  }
  return out;
}

// Status 0 is success; the caller adds the payload.
QJsonObject storeEnvelope(int status, const QString& msg) {
  return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("msg"), msg}};
}

// The success reply of the list queries. An empty list still counts as an answer, unlike the empty
// optional with which a method declines a request.
QJsonObject storeList(const QJsonArray& list) {
  QJsonObject reply = storeEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("list"), list);
  return reply;
}

QString storePicture(const QString& kind, qint64 id) {
  return QStringLiteral("${BASE_URL}/files/") + demo::readerPicturePath(kind, id);
}

QJsonArray storeIdArray(const std::vector<qint64>& ids) {
  QJsonArray out;
  for (qint64 id : ids) out.append(id);
  return out;
}

// Books 501–505 keep their details and chapters with the reading and payment stand-ins.
bool storeKeepsDetail(qint64 id) { return id < 501 || id > 505; }

// The same for every store book, so a book's words come to 12 * 1800 = 21600.
constexpr int kStoreChapters = 12;
// Also the base of the price: sale multiplies it by the book's rate per thousand words.
constexpr int kStoreChapterWords = 1800;
// A book sold by the chapter gives its first chapters free, one sold whole its first.
constexpr int kStoreFreeChapters = 3;
constexpr qint64 kStoreEntityType = 10;  // a reader book, as source-path requests name it
// The recommendation slot whose books read free until m_freeEndMs; recommended can list it like
// any other slot.
constexpr int kStoreLimitedFreeSlot = 18;
// The groups below the root that the boys' and girls' channels show.
constexpr qint64 kStoreBoysGroup = 5001;
constexpr qint64 kStoreGirlsGroup = 5002;

}  // namespace

// The end is computed from the member, since the parameter has been moved from by then; the class
// must therefore declare m_catalogue before m_freeEndMs. The cast to qint64 comes before the
// multiplication because 25 days are 2160000000 ms, more than a 32-bit int holds.
ReaderStore::ReaderStore(demo::ReaderCatalogue catalogue)
    : m_catalogue(std::move(catalogue)),
      // The free period runs from the start of the service by the world's clock, as the
      // app reads it against its own.
      m_freeEndMs(worldNowMSecs() + qint64(m_catalogue.freeDays) * 24 * 3600 * 1000) {}

// Tells only whether the book belongs to the offer, not whether the offer still runs: sale
// compares the clock with m_freeEndMs for that. With freeDays at 0 no book belongs to it.
bool ReaderStore::isLimitedFree(qint64 bookId) const {
  const auto slot = m_catalogue.slots.find(kStoreLimitedFreeSlot);
  return m_catalogue.freeDays > 0 && slot != m_catalogue.slots.end() &&
         std::find(slot->second.begin(), slot->second.end(), bookId) != slot->second.end();
}

// Sends a request to its method by service and action. The methods may still decline, for instance
// when the id is not in the catalogue, and that empty result is passed on unchanged.
std::optional<QJsonObject> ReaderStore::answer(const std::string& service, const std::string& action,
                                               const Params& params) const {
  if (service == "read") {
    if (action == "bookRecommendList") return recommended(params);
    if (action == "rankingsList") return rankings(params);
    if (action == "rankingsItemList") return rankingBooks(params);
    if (action == "bookList") return bookList(params);
    if (action == "bookFolderList") return folders(params);
    if (action == "authorList") return authorList(params);
    if (action == "bookInfo") return detail(params);
    if (action == "bookResources") return chapters(params);
    if (action == "bookPrice") return prices(params);
  }
  if (service == "gateway" && action == "entityPath") return paths(params);
  if (service == "bookclient" && action == "getRecommendByEntity") return related(params);
  if (service == "bookclient" && action == "getCollections") return shelf(params);
  if (service == "bookclient" && action == "ClientGetBookType") return categories(params);
  // getCategory is taken only with "pt" 36, the author column; with another value it falls through
  // to the empty result.
  if (service == "bookclient" && action == "getCategory" && storeNumber(params, "pt", 0) == 36) return authorKinds();
  if (service == "search" && action == "readBook") return search(params);
  return std::nullopt;
}

// The common row of a book. Type and state go out under two keys each, with the same value, and a
// category the catalogue does not know leaves the type empty.
QJsonObject ReaderStore::bookRow(const demo::ReaderBook& b, int resType) const {
  const demo::ReaderCategory* category = m_catalogue.category(b.category);
  const QString type = category ? category->name : QString();
  QJsonObject row{{QStringLiteral("id"), b.id},
                  {QStringLiteral("name"), b.name},
                  {QStringLiteral("author"), m_catalogue.authorNames(b)},
                  {QStringLiteral("cover"), storePicture(QStringLiteral("books"), b.id)},
                  {QStringLiteral("desc"), b.desc},
                  {QStringLiteral("type"), type},
                  {QStringLiteral("typeName"), type},
                  {QStringLiteral("typeId"), b.category},
                  {QStringLiteral("contentState"), b.state},
                  {QStringLiteral("state"), b.state},
                  {QStringLiteral("readers"), b.readers},
                  {QStringLiteral("adTags"), b.tags}};
  // Only recommended passes a slot here; with 0 the key is left out altogether.
  if (resType) row.insert(QStringLiteral("reType"), resType);
  return row;
}

// Serves a long list in two ways. Without "ids", the first page carries the first rows and the ids
// of the complete list; with "ids", it carries rows for exactly those. With 45 books and a size of
// 20, the first reply has 20 rows and 45 ids, and the next rows are fetched by naming ids 21 to
// 40.
QJsonObject ReaderStore::pagedById(const std::vector<qint64>& ids, const Params& params, const char* pageKey,
                                   const char* sizeKey, int resType) const {
  QJsonArray list;
  std::vector<qint64> block;
  const std::vector<qint64> asked = storeIds(paramValue(params, "ids"));
  if (!asked.empty()) {
    for (qint64 id : asked) {
      // An id outside this list is passed over even when the catalogue has the book, so a request
      // cannot pull in books the list's filter left out.
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
      if (const demo::ReaderBook* b = m_catalogue.book(id)) list.append(bookRow(*b, resType));
    }
  } else if (storeNumber(params, pageKey, 1) <= 1) {
    // The first page: its books and the ids of the whole list.
    const qint64 size = storeSize(params, sizeKey, 20);
    // Counts ids, not rows: an id without a book uses up a place, and the page is then shorter
    // than the size.
    for (size_t i = 0; i < ids.size() && qint64(i) < size; ++i) {
      if (const demo::ReaderBook* b = m_catalogue.book(ids[i])) list.append(bookRow(*b, resType));
    }
    // Filled only here. A reply to "ids", or to a later page without them, has an empty idList.
    block = ids;
  }
  QJsonObject reply = storeList(list);
  reply.insert(QStringLiteral("idList"), storeIdArray(block));
  return reply;
}

// Follows the scheme of pagedById for several slots at once. "size" holds for each slot, so types
// 15 and 16 with size 20 can give 40 rows.
std::optional<QJsonObject> ReaderStore::recommended(const Params& params) const {
  // "[15,16]" or "15,16": the slots asked for, in that order.
  const std::vector<qint64> types = storeIds(paramValue(params, "types"));
  if (types.empty()) return std::nullopt;
  const qint64 size = storeSize(params, "size", 20);
  const std::vector<qint64> asked = storeIds(paramValue(params, "ids"));
  QJsonArray list;
  std::vector<qint64> block;
  for (qint64 type : types) {
    const auto slot = m_catalogue.slots.find(int(type));
    // An unknown slot is skipped and the others are still answered.
    if (slot == m_catalogue.slots.end()) continue;
    const std::vector<qint64>& ids = slot->second;
    if (!asked.empty()) {
      for (qint64 id : asked) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) continue;
        // A book that stands in two of the slots asked for is listed once under each, told apart
        // by its reType.
        if (const demo::ReaderBook* b = m_catalogue.book(id)) list.append(bookRow(*b, int(type)));
      }
      continue;
    }
    if (storeNumber(params, "p", 0) > 1) continue;  // one block per slot: later pages are empty
    for (size_t i = 0; i < ids.size() && qint64(i) < size; ++i) {
      if (const demo::ReaderBook* b = m_catalogue.book(ids[i])) list.append(bookRow(*b, int(type)));
    }
    // The ids of the slots are joined in the order asked, with no mark between them.
    block.insert(block.end(), ids.begin(), ids.end());
  }
  QJsonObject reply = storeList(list);
  reply.insert(QStringLiteral("idList"), storeIdArray(block));
  return reply;
}

std::optional<QJsonObject> ReaderStore::rankings(const Params& params) const {
  // "2,3", "-1" (every ranking) or one type.
  const std::vector<qint64> types = storeIds(paramValue(params, "rankTypes"));
  // A "rankTypes" that is missing or holds no number counts as every ranking, just as -1 does.
  const bool all = types.empty() || std::find(types.begin(), types.end(), -1) != types.end();
  const qint64 size = storeSize(params, "size", 3);
  QJsonArray list;
  for (const demo::ReaderRanking& r : m_catalogue.rankings) {
    // The loop runs over the catalogue, so rankings come in its order and not in the order of
    // "rankTypes".
    if (!all && std::find(types.begin(), types.end(), r.type) == types.end()) continue;
    QJsonArray entries;
    for (size_t i = 0; i < r.entries.size() && qint64(i) < size; ++i) {
      // Entries of a type 3 ranking are author ids, those of the other types book ids, so they
      // have to be looked up in different tables.
      if (r.type == 3) {
        if (const demo::ReaderAuthor* a = m_catalogue.author(r.entries[i]))
          entries.append(QJsonObject{{QStringLiteral("id"), a->id},
                                     {QStringLiteral("name"), a->name},
                                     {QStringLiteral("cover"), storePicture(QStringLiteral("authors"), a->id)}});
      } else if (const demo::ReaderBook* b = m_catalogue.book(r.entries[i])) {
        entries.append(QJsonObject{{QStringLiteral("id"), b->id},
                                   {QStringLiteral("name"), b->name},
                                   {QStringLiteral("cover"), storePicture(QStringLiteral("books"), b->id)}});
      }
    }
    // bookCount is the length of the full ranking while bookList is cut to the size: 30 entries
    // with size 3 give a count of 30 and three rows.
    list.append(QJsonObject{{QStringLiteral("rankId"), r.id},
                            {QStringLiteral("rankType"), r.type},
                            {QStringLiteral("name"), r.name},
                            {QStringLiteral("desc"), r.desc},
                            {QStringLiteral("cover"), storePicture(QStringLiteral("rankings"), r.id)},
                            {QStringLiteral("bookCount"), qint64(r.entries.size())},
                            {QStringLiteral("bookList"), entries}});
  }
  return storeList(list);
}

// Lists one ranking in full, page by page. An unknown ranking gives no reply, while a known one of
// a type other than 2 is answered with status 2.
std::optional<QJsonObject> ReaderStore::rankingBooks(const Params& params) const {
  const demo::ReaderRanking* r = m_catalogue.ranking(storeNumber(params, "rankId", 0));
  if (!r) return std::nullopt;
  if (r->type != 2) return storeEnvelope(2, QStringLiteral("资源不存在或已下线"));
  // A book's show order is its place times ten; a page starts after "referId".
  const qint64 referId = storeNumber(params, "referId", 0);
  const qint64 size = storeSize(params, "size", 20);
  QJsonArray list;
  // The limit is on rows added, so entries passed over, before "referId" or without a book, do not
  // shorten the page.
  for (size_t i = 0; i < r->entries.size() && list.size() < size; ++i) {
    // Taken from the place in the ranking, not from the row's place on the page, so it stays the
    // same from page to page. With referId 200 the first 20 entries are skipped and the page
    // starts with show order 210, the 21st.
    const qint64 order = qint64(i + 1) * 10;
    if (order <= referId) continue;
    if (const demo::ReaderBook* b = m_catalogue.book(r->entries[i])) {
      QJsonObject row = bookRow(*b);
      row.insert(QStringLiteral("showOrder"), order);
      list.append(row);
    }
  }
  return storeList(list);
}

// Gathers the books of a folder, a category or an author, filters them by state, sorts them and
// leaves the paging to pagedById. "pt" 37 means a folder; otherwise the id is tried as a category
// first and then as an author, so a category wins if both have the number.
std::optional<QJsonObject> ReaderStore::bookList(const Params& params) const {
  qint64 id = storeNumber(params, "tId", 0);
  const qint64 kind = storeNumber(params, "pt", 0);
  // The boys' (29) and girls' (30) channels list their whole group when no category is chosen.
  if (id == -1 && (kind == 29 || kind == 30)) id = kind == 29 ? kStoreBoysGroup : kStoreGirlsGroup;
  std::vector<const demo::ReaderBook*> books;
  if (kind == 37) {
    const demo::ReaderFolder* f = m_catalogue.folder(id);
    if (!f) return std::nullopt;
    // May add a null pointer for an id without a book; the erase_if below removes it before the
    // sort reads the entries.
    for (qint64 b : f->books) books.push_back(m_catalogue.book(b));
  } else if (m_catalogue.category(id)) {
    // A category lists its own books and those of its sub-categories (the walk up is
    // bounded, so a file whose parents go round in a circle cannot hang it).
    for (const demo::ReaderBook& b : m_catalogue.books) {
      // Climbs from the book's own category towards the root. A path without a loop has no more
      // steps than there are categories, so the limit does not cut a proper one short.
      size_t steps = m_catalogue.categories.size();
      for (const demo::ReaderCategory* c = m_catalogue.category(b.category); c && steps > 0;
           c = m_catalogue.category(c->parent), --steps) {
        if (c->id != id) continue;
        books.push_back(&b);
        // Stops at the first match, so a book is added once at most.
        break;
      }
    }
  } else if (m_catalogue.author(id)) {
    for (const demo::ReaderBook& b : m_catalogue.books) {
      if (std::find(b.authors.begin(), b.authors.end(), id) != b.authors.end()) books.push_back(&b);
    }
  } else {
    return std::nullopt;
  }
  // "cs": 1 serialising (states 1 and 3), 2 finished; "sort": 1 most read first, 2 newest first.
  // A book list is asked with "cs" 1 and holds its books whatever their state, as its
  // count says.
  const qint64 state = kind == 37 ? 0 : storeNumber(params, "cs", 0);
  // Has to run before the sort and the id list, which use the pointers unchecked. The null test
  // comes first for the same reason.
  std::erase_if(books, [state](const demo::ReaderBook* b) {
    return !b || (state == 1 && b->state == 2) || (state == 2 && b->state != 2);
  });
  // Newest means the highest id. The sort is stable, so books with the same number of readers keep
  // the order in which they were gathered: the folder's own for a folder, the catalogue's
  // otherwise.
  if (storeNumber(params, "sort", 1) == 2)
    std::stable_sort(books.begin(), books.end(), [](auto* a, auto* b) { return a->id > b->id; });
  else
    std::stable_sort(books.begin(), books.end(), [](auto* a, auto* b) { return a->readers > b->readers; });
  std::vector<qint64> ids;
  for (const demo::ReaderBook* b : books) ids.push_back(b->id);
  // The paging works on the sorted ids, so the order in idList is the order of the pages. The 0
  // leaves out reType.
  return pagedById(ids, params, "p", "s", 0);
}

std::optional<QJsonObject> ReaderStore::folders(const Params& params) const {
  // The book lists in file order, "s" to a page from "p" 1, each with its books; the home
  // ("type" -1) and the book-list column (1) page the same lists.
  const qint64 page = std::clamp<qint64>(storeNumber(params, "p", 1), 1, 1 << 20);
  // A size of 0 is kept here, and the loop below then ends at once with an empty list.
  const qint64 size = storeSize(params, "s", 20);
  QJsonArray list;
  // Page 3 with size 20 covers indices 40 to 59. The page number is capped at 1048576 and the size
  // at 100, so the products stay far from the limit of qint64.
  for (qint64 i = (page - 1) * size; i < qint64(m_catalogue.folders.size()) && i < page * size; ++i) {
    const demo::ReaderFolder& f = m_catalogue.folders[size_t(i)];
    QJsonArray books;
    for (qint64 id : f.books) {
      if (const demo::ReaderBook* b = m_catalogue.book(id)) books.append(bookRow(*b));
    }
    // bookCounts is the number of rows found, so it matches "list" even when the folder names a
    // book the catalogue lacks.
    list.append(QJsonObject{{QStringLiteral("id"), f.id},
                            {QStringLiteral("name"), f.name},
                            {QStringLiteral("desc"), f.desc},
                            {QStringLiteral("cover"), storePicture(QStringLiteral("folders"), f.id)},
                            {QStringLiteral("bookCounts"), books.size()},
                            {QStringLiteral("list"), books}});
  }
  return storeList(list);
}

// Wraps the author kinds as the subList of a single entry. Each kind's id goes out as text under
// "url", and the parent's "url" is empty.
std::optional<QJsonObject> ReaderStore::authorKinds() const {
  // Without any kind there is no reply at all, instead of a column with nothing in it.
  if (m_catalogue.authorKinds.empty()) return std::nullopt;
  QJsonArray kinds;
  for (const demo::ReaderAuthorKind& k : m_catalogue.authorKinds) {
    kinds.append(QJsonObject{{QStringLiteral("pt"), 36},
                             {QStringLiteral("url"), QString::number(k.id)},
                             {QStringLiteral("name"), k.name},
                             {QStringLiteral("size"), 0}});
  }
  return storeList(QJsonArray{QJsonObject{{QStringLiteral("pt"), 36},
                                          {QStringLiteral("url"), QString()},
                                          {QStringLiteral("name"), QStringLiteral("作者专栏")},
                                          {QStringLiteral("size"), kinds.size()},
                                          {QStringLiteral("subList"), kinds}}});
}

std::optional<QJsonObject> ReaderStore::authorList(const Params& params) const {
  // An author kind lists its own authors in its order, any other id every author;
  // "showOrder" is the place times ten.
  std::vector<const demo::ReaderAuthor*> authors;
  // A missing "id" is looked up as 0 and, unless a kind has that number, leads to the full list of
  // authors.
  if (const demo::ReaderAuthorKind* kind = m_catalogue.authorKind(storeNumber(params, "id", 0))) {
    for (qint64 id : kind->authors) authors.push_back(m_catalogue.author(id));
  } else {
    for (const demo::ReaderAuthor& a : m_catalogue.authors) authors.push_back(&a);
  }
  const qint64 referId = storeNumber(params, "referId", 0);
  // The author column's first page asks for 0: the service's own page of 20.
  qint64 size = storeSize(params, "pageSize", 20);
  // Negative sizes were raised to 0 by storeSize, so they get the page of 20 as well.
  if (size == 0) size = 20;
  QJsonArray list;
  for (size_t i = 0; i < authors.size() && list.size() < size; ++i) {
    // The place counts within the list chosen above, so an author can have another show order
    // under a kind than in the full list. "referId" works as in rankingBooks: 40 skips the first
    // four.
    const qint64 order = qint64(i + 1) * 10;
    if (order <= referId) continue;
    const demo::ReaderAuthor& a = *authors[i];
    list.append(QJsonObject{{QStringLiteral("userId"), a.id},
                            {QStringLiteral("name"), a.name},
                            {QStringLiteral("cover"), storePicture(QStringLiteral("authors"), a.id)},
                            {QStringLiteral("level"), a.level},
                            {QStringLiteral("description"), a.desc},
                            {QStringLiteral("showOrder"), order}});
  }
  return storeList(list);
}

// Suggests books like the given one: first those of its category, then those of other categories
// that share an author with it. Within both groups the catalogue's order is kept, and the cut to
// "size" comes last, so category matches are preferred.
std::optional<QJsonObject> ReaderStore::related(const Params& params) const {
  // Type 19 is a reader book; other types belong to the audio catalogue.
  if (storeNumber(params, "type", 0) != 19) return std::nullopt;
  const demo::ReaderBook* book = m_catalogue.book(storeNumber(params, "id", 0));
  if (!book) return std::nullopt;
  const qint64 size = storeSize(params, "size", 8);
  std::vector<const demo::ReaderBook*> order;
  for (const demo::ReaderBook& b : m_catalogue.books) {
    if (b.id != book->id && b.category == book->category) order.push_back(&b);
  }
  for (const demo::ReaderBook& b : m_catalogue.books) {
    // Books of the same category were added by the first loop; skipping them here keeps them from
    // being listed twice.
    if (b.id == book->id || b.category == book->category) continue;
    // True when at least one author appears in both books' lists.
    const bool sameAuthor = std::find_first_of(b.authors.begin(), b.authors.end(), book->authors.begin(),
                                               book->authors.end()) != b.authors.end();
    if (sameAuthor) order.push_back(&b);
  }
  QJsonArray list;
  // The list is gathered in full and cut here; without a "size" at most 8 rows go out.
  for (size_t i = 0; i < order.size() && qint64(i) < size; ++i) list.append(bookRow(*order[i]));
  return storeList(list);
}

// Calls itself for each child, so a row holds its entire subtree. "size" counts the direct
// children only; a category without children has size 0 and an empty subList, which ends the
// descent.
QJsonObject ReaderStore::categoryRow(const demo::ReaderCategory& category) const {
  QJsonArray subList;
  const auto below = m_catalogue.children(category.id);
  for (const demo::ReaderCategory* sub : below) subList.append(categoryRow(*sub));
  return QJsonObject{{QStringLiteral("id"), category.id},
                     {QStringLiteral("name"), category.name},
                     {QStringLiteral("desc"), category.desc},
                     {QStringLiteral("cover"), storePicture(QStringLiteral("categories"), category.id)},
                     {QStringLiteral("size"), qint64(below.size())},
                     {QStringLiteral("subList"), subList}};
}

std::optional<QJsonObject> ReaderStore::categories(const Params& params) const {
  // The children of the root or of a category, "fid" or "sid", each with its whole subtree;
  // other ids are the audio catalogue's.
  const qint64 id = storeNumber(params, paramValue(params, "fid").empty() ? "sid" : "fid", -1);
  // The root is let through by its number, so it need not be an entry of the catalogue itself.
  if (id != demo::kReaderCategoryRoot && !m_catalogue.category(id)) return std::nullopt;
  QJsonArray list;
  for (const demo::ReaderCategory* c : m_catalogue.children(id)) list.append(categoryRow(*c));
  return storeList(list);
}

// Goes through all books on each request and pages over the matches in catalogue order. A blank
// word is declined, because an empty text is contained in every name and would match the whole
// store.
std::optional<QJsonObject> ReaderStore::search(const Params& params) const {
  // Any part of a name, an author or a category; 20 to a page from "p" 1.
  const QString word = QString::fromStdString(paramValue(params, "keyWord")).trimmed();
  if (word.isEmpty()) return std::nullopt;
  const qint64 page = std::max<qint64>(1, storeNumber(params, "p", 1));
  const qint64 size = storeSize(params, "s", 20);
  std::vector<const demo::ReaderBook*> found;
  for (const demo::ReaderBook& b : m_catalogue.books) {
    const demo::ReaderCategory* category = m_catalogue.category(b.category);
    // Letter case is ignored. The author test runs on the joined names of authorNames, and a book
    // without a known category can still match by name or author.
    if (b.name.contains(word, Qt::CaseInsensitive) || m_catalogue.authorNames(b).contains(word, Qt::CaseInsensitive) ||
        (category && category->name.contains(word, Qt::CaseInsensitive)))
      found.push_back(&b);
  }
  // A word the store does not know finds nothing (an empty page).
  QJsonArray list;
  for (qint64 i = (page - 1) * size; i < qint64(found.size()) && i < page * size; ++i) list.append(bookRow(*found[size_t(i)]));
  return storeList(list);
}

namespace {

// Chapter `section` of a store book, a day after the one before, priced and owned as `sale`
// and `owned` tell.
QJsonObject storeChapter(qint64 bookId, int section, const BookSale& sale, bool owned) {
  // In a book sold whole, chapters from 2 on have payType 1 and price 0: they are paid, but such a
  // sale has no chapter prices.
  return QJsonObject{{QStringLiteral("resId"), ReaderBooks::chapterId(bookId, section)},
                     {QStringLiteral("section"), section},
                     {QStringLiteral("name"), QStringLiteral("第%1章").arg(section)},
                     {QStringLiteral("updateTime"), 1765000000000.0 + section * 86400000.0},
                     {QStringLiteral("price"), sale.price(section)},
                     {QStringLiteral("payType"), sale.paid(section) ? 1 : 0},
                     {QStringLiteral("isBuy"), owned ? 1 : 0},
                     {QStringLiteral("words"), kStoreChapterWords}};
}

}  // namespace

// Builds on bookRow and adds what only the detail page needs. Prices come from the catalogue but
// ownership and free chapters from sale, so during a free period the book still shows its normal
// price.
std::optional<QJsonObject> ReaderStore::detail(const Params& params) const {
  const qint64 id = storeNumber(params, "bookId", 0);
  // Books 501 to 505 are declined even when the catalogue lists them; describeDetail puts the
  // catalogue's fields into a reply made elsewhere.
  const demo::ReaderBook* b = storeKeepsDetail(id) ? m_catalogue.book(id) : nullptr;
  if (!b) return std::nullopt;
  QJsonObject data = bookRow(*b);
  data.insert(QStringLiteral("sections"), kStoreChapters);
  // Its price as the store's world gives it; a limited-free book also names the end of its
  // free period.
  data.insert(QStringLiteral("payType"), b->allPrice > 0 || b->wordsPrice > 0 ? 1 : 0);
  data.insert(QStringLiteral("wordsPrice"), b->wordsPrice);
  data.insert(QStringLiteral("allPrice"), b->allPrice);
  // Stays in the reply after the period has ended, since isLimitedFree does not look at the clock.
  if (isLimitedFree(id)) data.insert(QStringLiteral("freeEndTime"), double(m_freeEndMs));
  // Without a counter set, the book shows 0 comments.
  data.insert(QStringLiteral("commentCount"), m_commentCount ? m_commentCount(id) : 0);
  data.insert(QStringLiteral("words"), kStoreChapters * kStoreChapterWords);
  // Always holds a value here: the book was found and is outside 501 to 505, which is what
  // chapterCount asks before sale goes on.
  const BookSale sold = *sale(id);
  const std::string& token = paramValue(params, "token");
  // Only a book sold whole can be marked as bought. soldWhole is tested first, so a book in its
  // free period, whose wholePrice is 0, gives 0 without asking for ownership.
  data.insert(QStringLiteral("isBuy"), sold.soldWhole() && owned(token, id, sold.firstPaid) ? 1 : 0);
  data.insert(QStringLiteral("refId"), 0);
  // Gives "1-3" for a book sold by the chapter, "1-1" for one sold whole, and an empty text for a
  // free one, where firstPaid is 0.
  data.insert(QStringLiteral("freeSections"), sold.firstPaid > 1 ? QStringLiteral("1-%1").arg(sold.firstPaid - 1) : QString());
  data.insert(QStringLiteral("orgName"), QString::fromUtf8(demo::kReaderOrganisation));
  // The first and the newest chapter, as the detail page shows them.
  data.insert(QStringLiteral("resList"), QJsonArray{storeChapter(id, 1, sold, owned(token, id, 1)),
                                                    storeChapter(id, kStoreChapters, sold, owned(token, id, kStoreChapters))});
  QJsonObject reply = storeEnvelope(0, QStringLiteral("成功"));
  reply.insert(QStringLiteral("data"), data);
  return reply;
}

// Lays the catalogue's description over a detail reply built elsewhere, found by the id inside its
// "data". A reply whose book is not in the catalogue is left untouched.
void ReaderStore::describeDetail(QJsonObject& reply) const {
  QJsonObject data = reply.value(QStringLiteral("data")).toObject();
  const qint64 id = data.value(QStringLiteral("id")).toInteger();
  const demo::ReaderBook* b = m_catalogue.book(id);
  if (!b) return;
  const QJsonObject row = bookRow(*b);
  // Replaces keys that bookRow also has, such as name and cover; others, such as sections or
  // payType, keep their values.
  for (auto it = row.begin(); it != row.end(); ++it) data.insert(it.key(), it.value());
  data.insert(QStringLiteral("commentCount"), m_commentCount ? m_commentCount(id) : 0);
  // toObject returned a copy, so the changes reach the reply only when it is put back.
  reply.insert(QStringLiteral("data"), data);
}

// Adds the first and last chapter of a catalogue reply to a detail reply that lacks them. It takes
// them by position, so the chapters must be in ascending order.
void ReaderStore::putFirstAndNewest(QJsonObject& detailReply, const std::optional<QJsonObject>& catalogueReply) {
  QJsonObject data = detailReply.value(QStringLiteral("data")).toObject();
  // A reply without data, one that already has its resList, and a missing catalogue are each left
  // as they are, so calling this twice does no harm.
  if (data.isEmpty() || data.contains(QStringLiteral("resList")) || !catalogueReply) return;
  const QJsonArray chapters = catalogueReply->value(QStringLiteral("list")).toArray();
  // With a single chapter, first and last would be the same entry listed twice.
  if (chapters.size() < 2) return;
  data.insert(QStringLiteral("resList"), QJsonArray{chapters.first(), chapters.last()});
  detailReply.insert(QStringLiteral("data"), data);
}

// Turns the ids into rows and keeps their order, so the caller decides what comes first. Ids
// without a book are dropped, which makes the list shorter.
QJsonObject ReaderStore::boughtBooks(const std::vector<qint64>& ids) const {
  QJsonArray list;
  for (qint64 id : ids) {
    const demo::ReaderBook* b = m_catalogue.book(id);
    if (!b) continue;
    // Inside a row "status" is the book's own state, not the result code that the reply carries
    // under the same key.
    list.append(QJsonObject{{QStringLiteral("id"), b->id},
                            {QStringLiteral("name"), b->name},
                            {QStringLiteral("cover"), storePicture(QStringLiteral("books"), b->id)},
                            {QStringLiteral("author"), m_catalogue.authorNames(*b)},
                            {QStringLiteral("desc"), b->desc},
                            {QStringLiteral("status"), b->state}});
  }
  return storeList(list);
}

std::optional<QJsonObject> ReaderStore::shelf(const Params& params) const {
  // 0 stands for no account, which is also the result while no lookup is set; such a session gets
  // no reply from here.
  const qint64 user = m_accountOf ? m_accountOf(paramValue(params, "token")) : 0;
  const auto books = m_catalogue.shelves.find(user);
  if (user == 0 || books == m_catalogue.shelves.end()) return std::nullopt;
  // Newest first, a day apart; the count of downloadable chapters is left to the reader
  // (-1, as for a book added on the device).
  const QDateTime newest = QDateTime::fromString(QStringLiteral("2026-12-18 20:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  QJsonArray list;
  for (size_t i = 0; i < books->second.size(); ++i) {
    const demo::ReaderBook* b = m_catalogue.book(books->second[i]);
    // Made of the account and the place on the shelf: the first book of account 7 is 7001, the
    // second 7002.
    list.append(QJsonObject{{QStringLiteral("collectionId"), user * 1000 + qint64(i) + 1},
                            {QStringLiteral("id"), b->id},
                            {QStringLiteral("name"), b->name},
                            {QStringLiteral("cover"), storePicture(QStringLiteral("books"), b->id)},
                            {QStringLiteral("updateState"), 0},
                            {QStringLiteral("createTime"),
                             newest.addDays(-qint64(i)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                            {QStringLiteral("downCount"), -1}});
  }
  return storeList(list);
}

// Doubles as the test for a book the store sells: 0 means unknown or one of 501 to 505. Callers
// rely on a non-zero count before they dereference sale.
int ReaderStore::chapterCount(qint64 bookId) const {
  return storeKeepsDetail(bookId) && m_catalogue.book(bookId) ? kStoreChapters : 0;
}

// The one place that decides how a store book is sold: free, whole or by the chapter. It reads the
// clock on each call, so a limited-free book turns paid by itself when the period ends.
std::optional<BookSale> ReaderStore::sale(qint64 bookId) const {
  if (chapterCount(bookId) == 0) return std::nullopt;
  const demo::ReaderBook* b = m_catalogue.book(bookId);
  BookSale sale{b->name, kStoreChapters, 0, b->allPrice, {}};
  // A limited-free book reads free while its free period runs, a book without a price always.
  const bool freeNow = isLimitedFree(bookId) && worldNowMSecs() < m_freeEndMs;
  if (freeNow || (b->allPrice == 0 && b->wordsPrice == 0)) {
    // Cleared because soldWhole looks at this field alone; left in place, a free book would still
    // be offered whole. firstPaid stays 0, so no chapter counts as paid.
    sale.wholePrice = 0;
    return sale;
  }
  // A whole price wins over a rate per thousand words when a book has both.
  if (sale.soldWhole()) {
    // The first chapter is free. prices stays empty, as no chapter is sold by itself.
    sale.firstPaid = 2;
    return sale;
  }
  // Each chapter at the book's rate per thousand words, to the nearest fen.
  sale.firstPaid = kStoreFreeChapters + 1;
  // Adding 500 before the division rounds to the nearest fen: a rate of 7 gives (12600 + 500) /
  // 1000 = 13, where 12.6 would otherwise be cut to 12. The free chapters are filled in too, but
  // price() returns 0 for them.
  sale.prices.assign(size_t(kStoreChapters), (qint64(kStoreChapterWords) * b->wordsPrice + 500) / 1000);
  return sale;
}

// A request without a session owns nothing, and neither does anyone while no purchase lookup is
// set. The empty token is sorted out first, so the lookup is not called for it.
bool ReaderStore::owned(const std::string& token, qint64 bookId, int section) const {
  return !token.empty() && m_bought && m_bought(token, bookId, section);
}

std::optional<QJsonObject> ReaderStore::chapters(const Params& params) const {
  const qint64 id = storeNumber(params, "bookId", 0);
  if (chapterCount(id) == 0) return std::nullopt;
  QJsonArray list;
  // Taken once for the whole list, so a free period that ends meanwhile cannot leave some chapters
  // free and others paid.
  const BookSale sold = *sale(id);
  const std::string& token = paramValue(params, "token");
  for (int s = 1; s <= kStoreChapters; ++s) list.append(storeChapter(id, s, sold, owned(token, id, s)));
  return storeList(list);
}

std::optional<QJsonObject> ReaderStore::prices(const Params& params) const {
  // One book at a time, as the reading screen asks ("[7102]" or "7102").
  const std::vector<qint64> ids = storeIds(paramValue(params, "bookIds"));
  // Several ids at once are declined, as is an empty list; the size is tested first because
  // front() needs an element.
  if (ids.size() != 1 || chapterCount(ids.front()) == 0) return std::nullopt;
  const demo::ReaderBook* b = m_catalogue.book(ids.front());
  const BookSale sold = *sale(b->id);
  QJsonArray resList;
  for (int s = 1; s <= kStoreChapters; ++s) {
    // Free chapters are listed with price 0, so resList has an entry for each of the 12 chapters.
    resList.append(QJsonObject{{QStringLiteral("resId"), ReaderBooks::chapterId(b->id, s)},
                               {QStringLiteral("resPrice"), sold.price(s)}});
  }
  // allPrice and wordsPrice are the catalogue's figures, while the chapter prices follow sale: in
  // a free period these are 0 and the other two stay. Store books have no discount plans, so that
  // list is empty.
  QJsonObject price{{QStringLiteral("bookId"), b->id},
                    {QStringLiteral("allPrice"), b->allPrice},
                    {QStringLiteral("wordsPrice"), b->wordsPrice},
                    {QStringLiteral("resList"), resList},
                    {QStringLiteral("discounts"), QJsonArray()}};
  return storeList(QJsonArray{price});
}

std::optional<QJsonObject> ReaderStore::paths(const Params& params) const {
  // Only an e-book's paths: an audiobook of the same id is the catalogue's.
  const qint64 id = storeNumber(params, "entityId", 0);
  // Declined without a source of texts, for another entity type, or for a book not sold here. This
  // comes before the version test, so a request about something else is not turned down for its
  // version.
  if (!m_texts || storeNumber(params, "entityType", 0) != kStoreEntityType || chapterCount(id) == 0) return std::nullopt;
  if (paramValue(params, "version") != "1") return storeEnvelope(3, QStringLiteral("不支持的版本"));
  // A paid chapter the session does not own has its preview only.
  const BookSale sold = *sale(id);
  const std::string& token = paramValue(params, "token");
  return ReaderBooks::pathReply(kStoreChapters, params, [&](int s) {
    // True for a chapter that may be read in full. Ownership is only asked for when the chapter is
    // paid, since the free test comes first.
    return m_texts->pathEntry(id, s, !sold.paid(s) || owned(token, id, s));
  });
}

}  // namespace zqs
