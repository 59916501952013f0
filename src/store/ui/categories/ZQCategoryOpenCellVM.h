#pragma once
// One category group of the category tab: the group's sub-categories laid out three to a
// row, in a closed and an open variant with blank fillers and an open/close toggle, and
// the row height of each variant. Both lists and heights depend only on the number of
// sub-categories n and the group's size s (the count shown while closed).
#include "models/ZQCategory.h"
#include "platform/foundation/Observable.h"

#include <QList>
#include <memory>

namespace zq {

class ZQCategoryOpenCellItem {
 public:
  enum : quint64 { kSubCategory = 0, kBlank = 1, kToggle = 2, kToggleRow = 3 };
  // `category`: the sub-category for type 0, the group for types 2 and 3, none for 1.
  ZQCategoryOpenCellItem(quint64 type, std::shared_ptr<ZQBaseCategory> category)
      : m_type(type), m_category(std::move(category)) {}
  quint64 type() const { return m_type; }
  const std::shared_ptr<ZQBaseCategory>& category() const { return m_category; }

 private:
  quint64 m_type;
  std::shared_ptr<ZQBaseCategory> m_category;
};
using ZQCategoryOpenCellItemPtr = std::shared_ptr<ZQCategoryOpenCellItem>;
using ZQCategoryOpenCellItems = QList<ZQCategoryOpenCellItemPtr>;

class ZQCategoryOpenCellVM {
 public:
  enum : quint64 { kOpen = 0, kClosed = 1 };

  // Starts closed and builds both lists and heights. A group whose size exceeds its
  // sub-categories has the record's size lowered to their number; a negative size counts
  // as 0.
  explicit ZQCategoryOpenCellVM(std::shared_ptr<ZQBaseCategory> category);

  const std::shared_ptr<ZQBaseCategory>& category() const { return m_category; }
  // Stores the group and closes it; the lists are not rebuilt.
  void setCategory(std::shared_ptr<ZQBaseCategory> category);

  quint64 openType() const { return m_openType.get(); }
  void setOpenType(quint64 type) { m_openType.set(type); }
  Observable<quint64>& openTypeObservable() { return m_openType; }

  const ZQCategoryOpenCellItems& openDataSource() const { return m_openDataSource; }
  const ZQCategoryOpenCellItems& notOpenDataSource() const { return m_notOpenDataSource; }
  // The closed list while closed, else the open list.
  const ZQCategoryOpenCellItems& dataSource() const {
    return openType() == kClosed ? m_notOpenDataSource : m_openDataSource;
  }
  double openHeight() const { return m_openHeight; }
  double notOpenHeight() const { return m_notOpenHeight; }
  // The height of the row as it stands.
  double currentHeight() const { return openType() != kOpen ? m_notOpenHeight : m_openHeight; }

  // The cells after the sub-categories: `openType` 0 for the open list, 1 for the closed.
  ZQCategoryOpenCellItems createLastItemsWithOpenSize(qint64 s, qint64 n, quint64 openType) const;
  // Rows of three, at least two: 40 per row plus 30.
  static double heightForCellCount(qint64 count);

 private:
  void configurateDataSource();
  void configurateCellHeight();

  std::shared_ptr<ZQBaseCategory> m_category;
  Observable<quint64> m_openType{kClosed};
  ZQCategoryOpenCellItems m_openDataSource;
  ZQCategoryOpenCellItems m_notOpenDataSource;
  double m_openHeight = 0;
  double m_notOpenHeight = 0;
};
using ZQCategoryOpenCellVMPtr = std::shared_ptr<ZQCategoryOpenCellVM>;

}  // namespace zq
