#pragma once
// One e-book in search results: cover with its serial or finished mark, title, category,
// author and a two-line description over a thin bottom line. 118 points high.
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace zq {

namespace ui {
class ImageView;
class Label;
}  // namespace ui

class ZQBaseModel;

class ZQReadBookCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQReadBookCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                          QObject* parent = nullptr);

  static double cellHeight() { return 118; }

  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  // Fills the row from a ZQReadBook; any other record is kept but changes nothing shown.
  void setDataSource(std::shared_ptr<ZQBaseModel> dataSource);
  bool showWholeBottomLine() const { return m_showWholeBottomLine; }
  // True: the bottom line starts at the left edge; false: under the description.
  void setShowWholeBottomLine(bool show);

  ui::ImageView* coverImage() const { return m_coverImage; }
  ui::ImageView* stateImage() const { return m_stateImage; }
  ui::Label* titleLabel() const { return m_titleLabel; }
  ui::Label* categoryLabel() const { return m_categoryLabel; }
  ui::Label* authorLabel() const { return m_authorLabel; }
  ui::Label* descLabel() const { return m_descLabel; }
  ui::View* bottomLine() const { return m_bottomLine; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  bool m_showWholeBottomLine = false;
  ui::ImageView* m_coverImage = nullptr;
  ui::ImageView* m_stateImage = nullptr;
  ui::Label* m_titleLabel = nullptr;
  ui::Label* m_categoryLabel = nullptr;
  ui::Label* m_authorLabel = nullptr;
  ui::Label* m_descLabel = nullptr;
  ui::View* m_bottomLine = nullptr;
};

}  // namespace zq
