/*
 * Converts a record to a dictionary by trying its possible classes in turn; the first match
 * decides the keys. Records come from two unrelated base classes, each with its own overload, and
 * the variant overload sends a store book to the right one. The keys must stay the same as those
 * the cover view reads when it binds.
 */
#include "reader/book/ui/ZQRBookCoverNameReformer.h"

#include <QLoggingCategory>
#include <typeinfo>

#include "models/ZQRRecommendBook.h"
#include "reader/book/ZQRAuthor.h"
#include "reader/book/ZQRBookFolderItem.h"
#include "reader/book/ZQRBookInfo.h"
#include "reader/book/ZQREntityRelationRecommendApi.h"
#include "reader/store/ZQRCategory.h"
#include "reader/store/ZQRRank.h"

Q_LOGGING_CATEGORY(lcZQRBookCoverName, "zq.reader.grid")

namespace zq {

namespace {
void coverNamePutText(QVariantMap& item, const char* key, const QString& value) {
  // Leaves out only a null string. An empty one that is not null is stored, so its key exists,
  // which matters to readers that test for the key.
  if (!value.isNull()) item.insert(QString::fromLatin1(key), value);
}
// The keys every kind gives.
QVariantMap coverNameItem(qint64 id, const QString& title, const QString& cover) {
  // The id goes in even when it is 0, unlike the texts.
  QVariantMap item{{QStringLiteral("entityId"), id}};
  coverNamePutText(item, "title", title);
  coverNamePutText(item, "cover", cover);
  return item;
}
template <class Record>
const char* coverNameKindOf(const std::shared_ptr<const Record>& model) {
  // Naming the dynamic type needs a real object, as typeid on a dereferenced null pointer throws;
  // hence the test first.
  return model ? typeid(*model).name() : "(none)";
}
}  // namespace

std::optional<QVariantMap> ZQRBookCoverNameReformer::reformerDataWithModle(
    const std::shared_ptr<const ZQRModel>& model) const {
  // A null model fails this cast and all those below, and ends at the log line with no result. The
  // id is optional in this class alone, so the dictionary is built by hand to leave the key out
  // when there is none.
  if (const auto info = std::dynamic_pointer_cast<const ZQRBookInfo>(model)) {
    QVariantMap item;
    if (info->bookId) item.insert(QStringLiteral("entityId"), *info->bookId);
    coverNamePutText(item, "title", info->title);
    coverNamePutText(item, "cover", info->coverPath);
    return item;
  }
  if (const auto category = std::dynamic_pointer_cast<const ZQRCategory>(model))
    return coverNameItem(category->cId, category->name, category->cover);
  if (const auto related = std::dynamic_pointer_cast<const ZQRRelationRecommendEntity>(model))
    return coverNameItem(related->enetityId, related->name, related->cover);
  if (const auto listed = std::dynamic_pointer_cast<const ZQRBookFolderItem>(model))
    return coverNameItem(listed->bookId, listed->name, listed->cover);
  if (const auto ranked = std::dynamic_pointer_cast<const ZQRRankItem>(model)) {
    QVariantMap item = coverNameItem(ranked->bookId, ranked->name, ranked->cover);
    // Copies the place as it stands in the record, so a grid has to number its ranking items
    // before converting them.
    item.insert(QStringLiteral("rankingTop"), ranked->top);
    return item;
  }
  if (const auto author = std::dynamic_pointer_cast<const ZQRAuthor>(model)) {
    QVariantMap item = coverNameItem(author->userId, author->name, author->cover);
    coverNamePutText(item, "AuthorLevel", author->level);
    return item;
  }
  qCDebug(lcZQRBookCoverName, "this kind of model can't be converted: %s", coverNameKindOf(model));
  return std::nullopt;
}

std::optional<QVariantMap> ZQRBookCoverNameReformer::reformerDataWithModle(
    const std::shared_ptr<const ZQBaseModel>& model) const {
  const auto book = std::dynamic_pointer_cast<const ZQRRecommendBook>(model);
  if (!book) {
    qCDebug(lcZQRBookCoverName, "this kind of model can't be converted: %s", coverNameKindOf(model));
    return std::nullopt;
  }
  QVariantMap item = coverNameItem(book->bookId, book->name, book->cover);
  // The only kind that supplies "auther"; for the others the cover view hides its author label.
  coverNamePutText(item, "auther", book->author);
  return item;
}

std::optional<QVariantMap> ZQRBookCoverNameReformer::reformerDataWithModle(const ZQRStoreBook& model) const {
  // The type held by the variant selects the overload at compile time, so a further alternative
  // needs an overload of its own.
  return std::visit([this](const auto& record) { return reformerDataWithModle(record); }, model);
}

}  // namespace zq
