#include "reader/store/ui/ZQRWithCoverCellReformer.h"

#include "models/ZQRRecommendBook.h"
#include "reader/store/ZQRRankingBook.h"
#include "reader/store/ZQRSearchResultBook.h"

namespace zq {

namespace {
// A text enters the row only when the record holds one.
void withCoverPutText(QVariantMap& row, const char* key, const QString& value) {
  if (!value.isNull()) row.insert(QString::fromLatin1(key), value);
}
}  // namespace

std::optional<QVariantMap> ZQRWithCoverCellReformer::reformerDataWithModle(
    const std::shared_ptr<const ZQRModel>& model) const {
  if (const auto ranked = std::dynamic_pointer_cast<const ZQRRankingBook>(model)) {
    QVariantMap row;
    withCoverPutText(row, "title", ranked->name);
    withCoverPutText(row, "author", ranked->author);
    withCoverPutText(row, "category", ranked->type);
    withCoverPutText(row, "desc", ranked->desc);
    withCoverPutText(row, "cover", ranked->cover);
    row.insert(QStringLiteral("state"), ranked->contentState);
    row.insert(QStringLiteral("entityId"), ranked->bookId);
    row.insert(QStringLiteral("readers"), ranked->readers);
    withCoverPutText(row, "adTags", ranked->adTags);
    return row;
  }
  const auto found = std::dynamic_pointer_cast<const ZQRSearchResultBook>(model);
  if (!found) return std::nullopt;
  QVariantMap row;
  withCoverPutText(row, "title", found->name);
  withCoverPutText(row, "author", found->author);
  withCoverPutText(row, "category", found->type);
  withCoverPutText(row, "desc", found->desc);
  withCoverPutText(row, "cover", found->cover);
  row.insert(QStringLiteral("state"), found->contentState);
  row.insert(QStringLiteral("entityId"), found->bookId);
  return row;
}

std::optional<QVariantMap> ZQRWithCoverCellReformer::reformerDataWithModle(
    const std::shared_ptr<const ZQBaseModel>& model) const {
  const auto book = std::dynamic_pointer_cast<const ZQRRecommendBook>(model);
  if (!book) return std::nullopt;
  QVariantMap row;
  withCoverPutText(row, "title", book->name);
  withCoverPutText(row, "author", book->author);
  withCoverPutText(row, "category", book->type);
  withCoverPutText(row, "desc", book->desc);
  withCoverPutText(row, "cover", book->cover);
  row.insert(QStringLiteral("state"), book->contentState);
  row.insert(QStringLiteral("entityId"), book->bookId);
  row.insert(QStringLiteral("readers"), book->readers);
  withCoverPutText(row, "adTags", book->adTags);
  return row;
}

std::optional<QVariantMap> ZQRWithCoverCellReformer::reformerDataWithModle(const ZQRStoreBook& book) const {
  return std::visit([this](const auto& record) { return reformerDataWithModle(record); }, book);
}

}  // namespace zq
