#pragma once
// A row of the ranking list: the ranking's cover and the names of its first three entries,
// numbered 1 to 3 (a label per name; labels without a name are hidden). The space above
// the first name and below the cover, and where the separator starts, follow the row's
// place in the list (first, middle, last).
#include <memory>

#include "platform/ui/LayoutConstraint.h"
#include "reader/framework/ui/base/ZQRBaseTableViewCell.h"
#include "reader/store/ZQRRank.h"

namespace zq {

namespace ui {
class ImageView;
class Label;
class View;
}  // namespace ui

class ZQRBookStoreRankCell : public ZQRBaseTableViewCell {
  Q_OBJECT
 public:
  explicit ZQRBookStoreRankCell(Style style = Style::Default, const QString& reuseIdentifier = cellIdentifier(),
                                QObject* parent = nullptr);
  static QString cellIdentifier() { return QStringLiteral("ZQRBookStoreRankCell"); }
  static QString nibFileName() { return cellIdentifier(); }
  // A middle row's height; the first and the last are 113.
  static double cellHeight() { return 105; }

  const ZQRRankPtr& dataSource() const { return m_dataSource; }
  // Shows the ranking's cover and first names.
  void setDataSource(const ZQRRankPtr& rank);
  void setupDataWithBookList(const QList<ZQRRankItemPtr>& bookList);
  bool isLastOne() const { return m_lastOne; }
  // The separator runs the whole width under the last row, else from under the first name.
  void setLastOne(bool last);

  const std::shared_ptr<ui::LayoutConstraint>& firstLabelTopConstraint() const { return m_firstLabelTopConstraint; }
  const std::shared_ptr<ui::LayoutConstraint>& coverBottomConstraint() const { return m_coverBottomConstraint; }
  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::Label* firstTitleLabel() const { return m_titleLabels[0]; }
  ui::Label* secondTitleLabel() const { return m_titleLabels[1]; }
  ui::Label* thirdTitleLabel() const { return m_titleLabels[2]; }
  ui::View* bottomLine() const { return m_bottomLine; }

 private:
  void awakeFromNib();

  ZQRRankPtr m_dataSource;
  bool m_lastOne = false;
  ui::ImageView* m_coverImage = nullptr;
  ui::Label* m_titleLabels[3] = {nullptr, nullptr, nullptr};
  ui::View* m_bottomLine = nullptr;
  std::shared_ptr<ui::LayoutConstraint> m_firstLabelTopConstraint;
  std::shared_ptr<ui::LayoutConstraint> m_coverBottomConstraint;
  std::shared_ptr<ui::LayoutConstraint> m_bottomLineWholeLeft;  // active under the last row
};

}  // namespace zq
