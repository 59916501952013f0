#pragma once
// The books of one reader category or channel, narrowed by sub-category, state and order:
// "viewModelType" the list kind (0 a category, 1 a sub-category opened by its own id, 29
// and 30 the boys' and girls' channels), "dataId" the category (-1 for a channel),
// "removeData" the sub-categories when the opener has them, "viewModelTitle" the title.
// It loads the sub-categories (from the opener, the cache or the category request), gives
// the filter panel its three rows of titles, and turns each filter choice into the
// embedded book list's category, list kind, state and order.
//
// The cache key is built from the list kind and the id the screen was opened with, fixed
// at creation: for a sub-category the reply names its parent, whose id becomes
// `categoryId`, yet the next opening with the same id finds the same entry.
#include <QList>
#include <QStringList>
#include <memory>

#include "platform/foundation/Observable.h"
#include "reader/framework/ui/base/ZQRViewModel.h"
#include "reader/store/ZQRCategory.h"

namespace zq {

class ZQRCategoryBookListVM;

class ZQRSubCategoryVM : public ZQRViewModel {
  Q_OBJECT
 public:
  static constexpr const char* kClassName = "ZQRSubCategoryVM";
  // List kinds of the opener.
  static constexpr quint64 kCategoryList = 0;
  static constexpr quint64 kSubCategoryList = 1;
  static constexpr quint64 kBoysChannel = 29;
  static constexpr quint64 kGirlsChannel = 30;

  ZQRSubCategoryVM(Token token, ZQRViewModelServiceProtocol* services, const QVariantMap& params = {});
  QString className() const override { return QString::fromLatin1(kClassName); }

  qint64 categoryId() const { return m_categoryId; }
  quint64 listType() const { return m_listType; }
  const QList<ZQRCategoryPtr>& subCategories() const { return m_subCategories; }
  // Stores the sub-categories and rebuilds the three rows of filter titles.
  void setSubCategories(const QList<ZQRCategoryPtr>& categories);
  // "全部" and the sub-categories' names; "全部", "完结", "连载"; "按热门", "按最新".
  // Empty until the sub-categories are known.
  Observable<QList<QStringList>>& subCategoryNames() { return m_subCategoryNames; }
  // The header's text: the chosen sub-category (or "全部") and order, joined by "·".
  Observable<QString>& subCategoryAndSortString() { return m_subCategoryAndSortString; }
  // The first row's position to select once the sub-categories are known (0 = "全部");
  // every assignment is told, an equal one included.
  Observable<qint64>& defaultSelectIndex() { return m_defaultSelectIndex; }
  const std::shared_ptr<ZQRCategoryBookListVM>& subListVM() const { return m_subListVM; }
  // Input: the selected position of each row (sub-category, state, order).
  const std::shared_ptr<ZQRCommand>& didChangeFilterCommand() const { return m_didChangeFilterCommand; }

  // The sub-category whose id is `categoryId`: its position + 1, or 0.
  void setupDefaultSelect();
  static QString sortStringWithIndex(qint64 index);
  static qint64 stateValueWithIndex(qint64 index);
  static qint64 sortValueWithIndex(qint64 index);

  void fetchLocalData(const QVariant& input, ZQRCommand::Completion completion) override;
  void fetchRemoteData(const QVariant& input, ZQRCommand::Completion completion) override;
  bool isDataEmpty() const override { return m_subCategories.isEmpty(); }
  QString cacheKey() const override;

 protected:
  void initialize() override;

 private:
  bool isChannel() const { return m_listType == kBoysChannel || m_listType == kGirlsChannel; }
  // A parsed category reply as the list kind reads it.
  void applyCategories(const QList<ZQRCategoryPtr>& categories);
  void changeFilter(qint64 subIndex, qint64 stateIndex, qint64 sortIndex);

  qint64 m_categoryId = 0;
  const qint64 m_openedCategoryId = 0;
  quint64 m_listType = 0;
  QList<ZQRCategoryPtr> m_subCategories;
  Observable<QList<QStringList>> m_subCategoryNames;
  Observable<QString> m_subCategoryAndSortString;
  Observable<qint64> m_defaultSelectIndex{0};
  // The category part of the header text.
  QString m_headerCategory;
  std::shared_ptr<ZQRCategoryBookListVM> m_subListVM;
  std::shared_ptr<ZQRCommand> m_didChangeFilterCommand;
};

}  // namespace zq
