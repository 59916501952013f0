/*
 * Maps a recommended-book record to the keyed values a store row reads; a run-time cast decides
 * whether the record qualifies, and a null pointer fails it too.
 */
#include "reader/store/ui/ZQRBookStoreRecommendBookReformer.h"

#include "models/ZQRRecommendBook.h"

namespace zq {

std::optional<QVariantMap> ZQRBookStoreRecommendBookReformer::reformerDataWithModle(
    const std::shared_ptr<const ZQBaseModel>& model) const {
  const auto book = std::dynamic_pointer_cast<const ZQRRecommendBook>(model);
  if (!book) return std::nullopt;
  // Swaps a null string for an empty, non-null one; readers and entityId bypass it.
  const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
  return QVariantMap{
      {QStringLiteral("Cover"), text(book->cover)},     {QStringLiteral("Title"), text(book->name)},
      {QStringLiteral("Author"), text(book->author)},   {QStringLiteral("Desc"), text(book->desc)},
      {QStringLiteral("Category"), text(book->type)},   {QStringLiteral("readers"), book->readers},
      {QStringLiteral("entityId"), book->bookId},       {QStringLiteral("adTags"), text(book->adTags)},
  };
}

}  // namespace zq
