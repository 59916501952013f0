#pragma once
// One VIP book in the VIP store and VIP list pages: cover with its serial or finished
// mark, title, announcer, play count and a two-line description over a thin bottom line
// that runs the full width on a list's last row. Only a ZQVipBook fills the row; any
// other record is kept but leaves what the row showed.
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

class ZQVipBookListCell : public ui::TableViewCell {
  Q_OBJECT
 public:
  explicit ZQVipBookListCell(Style style = Style::Default, const QString& reuseIdentifier = QString(),
                             QObject* parent = nullptr);

  static double cellHeight() { return 118; }

  bool showWholeBottomLine() const { return m_showWholeBottomLine; }
  void setShowWholeBottomLine(bool show);
  const std::shared_ptr<ZQBaseModel>& dataSource() const { return m_dataSource; }
  void setDataSource(std::shared_ptr<ZQBaseModel> dataSource);

  ui::RichLabel* titleLabel() const { return m_row.richTitle(); }
  ui::Label* announcerLabel() const { return m_row.secondDetail(); }
  ui::Label* popularLabel() const { return m_row.firstDetail(); }
  ui::Label* descLabel() const { return m_row.desc(); }
  ui::ImageView* coverImage() const { return m_row.cover(); }
  ui::ImageView* stateImage() const { return m_row.stateMark(); }
  ui::View* bottomLine() const { return m_row.bottomLine(); }

  void layoutSubviews() override;

 private:
  void configurateLayout();

  bool m_showWholeBottomLine = false;
  std::shared_ptr<ZQBaseModel> m_dataSource;
  ZQBookRow m_row;
};

}  // namespace zq
