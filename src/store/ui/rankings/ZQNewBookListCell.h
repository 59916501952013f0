#pragma once
// One audiobook in a vertical list: cover with its serial or finished mark, title with a
// boutique or VIP tag, play count, announcer and a two-line description over a thin
// bottom line. Lists give every row the same height (cellHeight()).
#include "widgets/ui/rows/ZQBookRowCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
class RichLabel;
}  // namespace ui

class ZQBaseModel;
class ZQRTagView;

class ZQNewBookListCell : public ZQBookRowCell {
  Q_OBJECT
 public:
  explicit ZQNewBookListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                             QObject* parent = nullptr);

  // Fills the row from a ZQBookDetail; any other record is kept but changes nothing shown.
  void setDataSource(std::shared_ptr<ZQBaseModel> dataSource);

  ui::RichLabel* titleLabel() const { return m_row.richTitle(); }
  ui::Label* announcerLabel() const { return m_row.secondDetail(); }
  ui::Label* popularLabel() const { return m_row.firstDetail(); }
  ZQRTagView* boutiqueTagView() const { return m_row.tag(); }

  bool isAccessibilityElement() const override { return true; }
  QString accessibilityLabel() const override;
  ui::AccessibilityTraits accessibilityTraits() const override;
};

}  // namespace zq
