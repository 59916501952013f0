#pragma once
// One audiobook in a vertical list: cover with its serial or finished mark, title with a
// boutique or VIP tag, play count, announcer and a two-line description over a thin
// bottom line. Lists give every row the same height (cellHeight()).
#include "platform/ui/TableViewCell.h"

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

  ui::RichLabel* titleLabel() const { return m_titleLabel; }
  ui::Label* announcerLabel() const { return m_announcerLabel; }
  ui::Label* popularLabel() const { return m_popularLabel; }
  ui::Label* descLabel() const { return m_descLabel; }
  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::ImageView* stateImage() const { return m_stateImage; }
  ui::View* bottomLine() const { return m_bottomLine; }
  ZQRTagView* boutiqueTagView() const { return m_boutiqueTagView; }

  void layoutSubviews() override;
  bool isAccessibilityElement() const override { return true; }
  QString accessibilityLabel() const override;
  ui::AccessibilityTraits accessibilityTraits() const override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  bool m_showWholeBottomLine = false;
  bool m_tagged = false;
  ui::RichLabel* m_titleLabel = nullptr;
  ui::Label* m_announcerLabel = nullptr;
  ui::Label* m_popularLabel = nullptr;
  ui::Label* m_descLabel = nullptr;
  ui::ImageView* m_coverImage = nullptr;
  ui::ImageView* m_stateImage = nullptr;
  ui::View* m_bottomLine = nullptr;
  ZQRTagView* m_boutiqueTagView = nullptr;
};

}  // namespace zq
