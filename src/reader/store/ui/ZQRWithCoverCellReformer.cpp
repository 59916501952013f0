/*
 * Turns book records of several types into the one dictionary the cover row reads. The overload
 * for the store's variant passes the held record on to one of the two pointer overloads, which
 * find the concrete type by dynamic casts and fill the map through the shared helpers or field by
 * field. A null pointer fails each cast and so ends as no row.
 */
#include "reader/store/ui/ZQRWithCoverCellReformer.h"

#include "models/ZQRRecommendBook.h"
#include "reader/book/ZQRBookInfo.h"
#include "reader/book/ZQRBookOfCategory.h"
#include "reader/store/ZQRRankingBook.h"
#include "reader/store/ZQRSearchResultBook.h"

namespace zq {

namespace {
// A text enters the row only when the record holds one.
void withCoverPutText(QVariantMap& row, const char* key, const QString& value) {
  // The test is for null, not for empty: a "" is stored, a QString() is not. The cover row chooses
  // its category line by the presence of the key, so the two differ there.
  if (!value.isNull()) row.insert(QString::fromLatin1(key), value);
}
// The keys every kind gives: texts, cover, state and id.
template <class Book>
QVariantMap withCoverFoundRow(const Book& book) {
  QVariantMap row;
  withCoverPutText(row, "title", book.name);
  withCoverPutText(row, "author", book.author);
  withCoverPutText(row, "category", book.type);
  withCoverPutText(row, "desc", book.desc);
  withCoverPutText(row, "cover", book.cover);
  row.insert(QStringLiteral("state"), book.contentState);
  row.insert(QStringLiteral("entityId"), book.bookId);
  return row;
}
// A book of the recommendation and ranking lists adds its readers and tags.
template <class Book>
QVariantMap withCoverListedRow(const Book& book) {
  QVariantMap row = withCoverFoundRow(book);
  row.insert(QStringLiteral("readers"), book.readers);
  withCoverPutText(row, "adTags", book.adTags);
  return row;
}
}  // namespace

std::optional<QVariantMap> ZQRWithCoverCellReformer::reformerDataWithModle(
    const std::shared_ptr<const ZQRModel>& model) const {
  if (const auto info = std::dynamic_pointer_cast<const ZQRBookInfo>(model)) {
    // A summary has no cover: its row shows the placeholder.
    QVariantMap row;
    withCoverPutText(row, "title", info->title);
    withCoverPutText(row, "author", info->author);
    withCoverPutText(row, "category", info->bookType);
    withCoverPutText(row, "desc", info->bookDesc);
    row.insert(QStringLiteral("state"), info->bookStatus);
    // Without an id the key is left out, so a reader can tell a missing id from an id of 0.
    if (info->bookId) row.insert(QStringLiteral("entityId"), *info->bookId);
    return row;
  }
  if (const auto ranked = std::dynamic_pointer_cast<const ZQRRankingBook>(model)) return withCoverListedRow(*ranked);
  if (const auto listed = std::dynamic_pointer_cast<const ZQRBookOfCategory>(model)) {
    // These texts go straight into the map without withCoverPutText, so a null one is turned into
    // "" and the key is there in any case; only "adTags" may be missing.
    const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
    QVariantMap row{{QStringLiteral("title"), text(listed->title)},   {QStringLiteral("author"), text(listed->author)},
                    {QStringLiteral("category"), text(listed->type)}, {QStringLiteral("desc"), text(listed->desc)},
                    {QStringLiteral("cover"), text(listed->cover)},   {QStringLiteral("state"), listed->bookState},
                    {QStringLiteral("entityId"), listed->bookId},     {QStringLiteral("readers"), listed->readers}};
    withCoverPutText(row, "adTags", listed->adTags);
    return row;
  }
  // A found book brings neither "readers" nor "adTags"; the cover row then reads 0 readers and an
  // empty tag.
  const auto found = std::dynamic_pointer_cast<const ZQRSearchResultBook>(model);
  if (!found) return std::nullopt;
  return withCoverFoundRow(*found);
}

std::optional<QVariantMap> ZQRWithCoverCellReformer::reformerDataWithModle(
    const std::shared_ptr<const ZQBaseModel>& model) const {
  const auto book = std::dynamic_pointer_cast<const ZQRRecommendBook>(model);
  if (!book) return std::nullopt;
  return withCoverListedRow(*book);
}

std::optional<QVariantMap> ZQRWithCoverCellReformer::reformerDataWithModle(const ZQRStoreBook& book) const {
  // The record's declared pointer type picks the overload at compile time; its actual class is
  // looked at only inside that overload.
  return std::visit([this](const auto& record) { return reformerDataWithModle(record); }, book);
}

}  // namespace zq
