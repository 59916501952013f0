/*
 * Flattens a category record into the string-keyed map a row reads, so the row needs no access to
 * the record itself.
 */
#include "reader/store/ui/ZQRSmallCoverCategoryReformer.h"

#include <QStringList>

#include "reader/store/ZQRCategory.h"

namespace zq {

std::optional<QVariantMap> ZQRSmallCoverCategoryReformer::reformerDataWithModle(
    const std::shared_ptr<const ZQRModel>& model) const {
  const auto category = std::dynamic_pointer_cast<const ZQRCategory>(model);
  if (!category) return std::nullopt;
  const auto text = [](const QString& value) { return value.isNull() ? QStringLiteral("") : value; };
  QStringList names;
  // Both the list and its entries may be absent: the names A, a null entry and B give "A/B", and
  // no list gives an empty "desc".
  if (category->subCategories)
    for (const auto& sub : *category->subCategories)
      if (sub) names << text(sub->name);
  return QVariantMap{{QStringLiteral("title"), text(category->name)},
                     {QStringLiteral("cover"), text(category->cover)},
                     {QStringLiteral("desc"), names.join(QLatin1Char('/'))},
                     {QStringLiteral("entityId"), category->cId}};
}

}  // namespace zq
