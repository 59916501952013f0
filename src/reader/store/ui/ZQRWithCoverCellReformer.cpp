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

std::optional<QVariantMap> ZQRWithCoverCellReformer::reformerDataWithModle(
    const std::shared_ptr<const ZQRRankingBook>& model) const {
  if (!model) return std::nullopt;
  QVariantMap row;
  withCoverPutText(row, "title", model->name);
  withCoverPutText(row, "author", model->author);
  withCoverPutText(row, "category", model->type);
  withCoverPutText(row, "desc", model->desc);
  withCoverPutText(row, "cover", model->cover);
  row.insert(QStringLiteral("state"), model->contentState);
  row.insert(QStringLiteral("entityId"), model->bookId);
  row.insert(QStringLiteral("readers"), model->readers);
  withCoverPutText(row, "adTags", model->adTags);
  return row;
}

}  // namespace zq
