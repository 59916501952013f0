#pragma once
// One audiobook in a vertical list: cover with its serial or finished mark, title with a
// boutique or VIP tag, play count, announcer and a two-line description over a thin
// bottom line. Lists give every row the same height (cellHeight()).
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/rows/ZQBookRow.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
class RichLabel;
}  // namespace ui

class ZQBaseModel;
class ZQRTagView;

class ZQNewBookListCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQNewBookListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                             QObject* parent = nullptr);

  static double cellHeight() { return 118; }

  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  // Fills the row from a ZQBookDetail; any other record is kept but changes nothing shown.
  void setDataSource(std::shared_ptr<ZQBaseModel> dataSource);
  bool showWholeBottomLine() const { return m_showWholeBottomLine; }
  void setShowWholeBottomLine(bool show);

  ui::RichLabel* titleLabel() const { return m_row.richTitle(); }
  ui::Label* announcerLabel() const { return m_row.secondDetail(); }
  ui::Label* popularLabel() const { return m_row.firstDetail(); }
  ui::Label* descLabel() const { return m_row.desc(); }
  ui::ImageView* coverImage() const { return m_row.cover(); }
  ui::ImageView* stateImage() const { return m_row.stateMark(); }
  ui::View* bottomLine() const { return m_row.bottomLine(); }
  ZQRTagView* boutiqueTagView() const { return m_row.tag(); }

  void layoutSubviews() override;
  bool isAccessibilityElement() const override { return true; }
  QString accessibilityLabel() const override;
  ui::AccessibilityTraits accessibilityTraits() const override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  bool m_showWholeBottomLine = false;
  ZQBookRow m_row;
};

}  // namespace zq
