#pragma once
// The cover grid row: at most two rows of three (320-point screens) or four items, each a
// cover with its title under it. The row makes an item view only for an item it shows
// (never more than 2 × columns) and reuses them for every later model, hiding the ones a
// shorter model leaves over; hosts ask the class for the row's height.
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WeakDelegate.h"
#include "store/ui/home/ZQGroupCellModel.h"

namespace zq {

class ZQGroupCell;
class ZQGroupCellItemView;

// A receiver that does not override the call ignores taps.
class ZQGroupCellDelegate {
 public:
  virtual ~ZQGroupCellDelegate() = default;
  virtual void ZQGroupCellDidSelectItem(ZQGroupCell* cell, ZQGroupCellItemView* item) {
    Q_UNUSED(cell);
    Q_UNUSED(item);
  }
};

struct ZQGroupCellItemSize {
  double width = 0;
  double height = 0;
  quint64 viewType = 0;
};

class ZQGroupCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQGroupCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                       QObject* parent = nullptr);

  const std::shared_ptr<ZQGroupCellModel>& model() const { return m_model; }
  void setModel(std::shared_ptr<ZQGroupCellModel> model);
  ZQGroupCellDelegate* delegate() const { return m_delegate.get(); }
  void setDelegate(ZQGroupCellDelegate* delegate, QObject* owner = nullptr) { m_delegate.set(delegate, owner); }
  qint64 columnNum() const { return m_columnNum; }
  const QList<ZQGroupCellItemView*>& itemViews() const { return m_itemViews; }

  // The height of the row for these records (or item models), without making views.
  static double caculateGroupCellHeightWithDataSource(const ZQList<ZQBaseModel>& dataSource, quint64 cellType);
  // Item width and height and the view type of a cell type on the current screen.
  static ZQGroupCellItemSize configurateItemWidth(quint64 cellType);
  // True when every title of grid row `lineNum` fits on one line within `titleW`.
  static bool checkTitleIsAllOneLineWithDataSource(const ZQList<ZQBaseModel>& dataSource, qint64 lineNum,
                                                   double titleW);
  // 4 on a screen wider than 320 points, else 3.
  static qint64 configurateColumnNum();

  bool isAccessibilityElement() const override { return false; }

 private:
  void createOrUpdateItemViews();
  ZQGroupCellItemView* addItemView();
  void onTouchItemView(ui::GestureRecognizer* recognizer);

  std::shared_ptr<ZQGroupCellModel> m_model;
  ui::WeakDelegate<ZQGroupCellDelegate> m_delegate;
  qint64 m_columnNum = 4;
  QList<ZQGroupCellItemView*> m_itemViews;
};

}  // namespace zq
