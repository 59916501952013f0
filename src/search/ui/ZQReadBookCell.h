#pragma once
// One e-book in search results: cover with its serial or finished mark, title, category,
// author and a two-line description over a thin bottom line. 118 points high.
#include "platform/ui/TableViewCell.h"
#include "widgets/ui/rows/ZQBookRow.h"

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

  ui::ImageView* coverImage() const { return m_row.cover(); }
  ui::ImageView* stateImage() const { return m_row.stateMark(); }
  ui::Label* titleLabel() const { return m_row.title(); }
  ui::Label* categoryLabel() const { return m_row.firstDetail(); }
  ui::Label* authorLabel() const { return m_row.secondDetail(); }
  ui::Label* descLabel() const { return m_row.desc(); }
  ui::View* bottomLine() const { return m_row.bottomLine(); }

  void layoutSubviews() override;

 private:
  std::shared_ptr<ZQBaseModel> m_dataSource;
  bool m_showWholeBottomLine = false;
  ZQBookRow m_row;
};

}  // namespace zq
