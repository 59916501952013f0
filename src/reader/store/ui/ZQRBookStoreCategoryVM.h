#pragma once
// The store's category page ("分类"): the reader's category tree in one request, one
// section per top-level category with one row per second-level category that has
// categories of its own. The whole reply is cached for a day under the class name; the
// cached tree shows as the view loads, whatever its age. A tap opens the sub-category page
// of its row with the row's third-level categories.
#include <QList>
#include <optional>

#include "reader/framework/ui/base/ZQRTableViewModel.h"
#include "reader/store/ZQRCategory.h"

namespace zq {

class ZQRBookStoreCategoryVM : public ZQRTableViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRBookStoreCategoryVM";
  // The root of the reader's tree and how many levels the reply unfolds.
  static constexpr qint64 kRootCategoryId = 5000;
  static constexpr qint64 kFold = 3;

  using ZQRTableViewModel::ZQRTableViewModel;
  QString className() const override { return QString::fromLatin1(kClassName); }

  const QList<ZQRCategoryPtr>& categories() const { return m_categories; }
  void setCategories(const QList<ZQRCategoryPtr>& categories) { m_categories = categories; }

  // The cached tree, whatever its age; nothing changes without a readable one.
  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  // Asks the service unless the cache is fresh and no refresh was asked for; a fetch that
  // asks nothing still completes, with no error and no content.
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;

  // The sections of `categories` (none for an empty list, which leaves the titles as they
  // were); sets sectionTitles to the name of each section's top-level category.
  std::optional<ZQRTableDataSource> dataSourceWithDatas(const QList<ZQRCategoryPtr>& categories);
  // The children of the first second-level category with `categoryId`; none when no
  // second-level category has it.
  std::optional<QList<ZQRCategoryPtr>> thirdCategoriesWithSecondCategoryId(qint64 categoryId) const;

 protected:
  void initialize() override;

 private:
  void show(const QList<ZQRCategoryPtr>& categories);

  QList<ZQRCategoryPtr> m_categories;
};

}  // namespace zq
